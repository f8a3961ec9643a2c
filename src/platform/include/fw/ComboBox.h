// ComboBox: a PopupMenu with an editable one-line text.
//
// Text is the edit text. Setting it selects no row (ListIndex stays as it
// is) and raises TextChanged when it changed. Choosing a row (user or
// ListIndex) puts the row's text in the field: Change is raised first, then
// TextChanged when the text changed. Typed text is never added to the rows.
// AutoComplete: while the user types at the end, the first row that starts
// with the typed text (ignoring case) completes it inline, the added tail
// selected. SelStart/SelLength count code points in the edit text.
#pragma once

#include "fw/PopupMenu.h"

namespace fw {

class ComboBox : public PopupMenu {
 public:
  ComboBox();
  ~ComboBox() override;

  String Text() const override;
  void SetText(const String& text);
  bool AutoComplete() const;
  void SetAutoComplete(bool v);
  int SelStart() const;
  void SetSelStart(int pos);
  int SelLength() const;
  void SetSelLength(int length);

  Event<void(ComboBox&)> TextChanged;
  virtual void Event_TextChanged();

  bool SetProperty(const String& name, const Variant& value) override;
  // A table's text column is the initial Text.
  bool SetDesignText(const String& text) override;

  struct Edit;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void WidgetDestroyed() override;
  void IndexChanged(bool byUser) override;
  void RowsChanged() override;

 private:
  std::unique_ptr<Edit> e_;
};

}  // namespace fw
