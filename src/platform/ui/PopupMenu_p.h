// State of PopupMenu shared with ComboBox, and the native combo box.
#pragma once

#include <QComboBox>
#include <QWheelEvent>
#include <vector>

#include "fw/PopupMenu.h"
#include "ui/Control_p.h"

namespace fw {

struct PopupMenu::Rows {
  struct Row {
    String text;
    Variant tag;
  };
  PopupMenu* self = nullptr;
  std::vector<Row> rows;
  int listIndex = -1;
  String initialValue;

  bool IsDivider(int i) const { return rows[i].text.Exact("-") && rows[i].tag.IsNull(); }
  void Check(int i, const char* what) const;
  // The user chose row i in the widget.
  void UserChose(int i);
  // Mirrors the new index and tells the control (IndexChanged).
  void IndexSet(int i, bool byUser);
  // Native mirroring.
  QComboBox* Combo() const;
  void MirrorRow(QComboBox* c, int i, bool insert) const;
  void MirrorAll(QComboBox* c) const;
  void MirrorIndex(QComboBox* c) const;
};

namespace detail {

// The wheel belongs to the scrolling parent, never to the chosen row.
class FwCombo : public QComboBox {
 public:
  FwCombo(PopupMenu* o, QWidget* parent) : QComboBox(parent), owner(o) {}
  PopupMenu* owner;

 protected:
  void wheelEvent(QWheelEvent* e) override { e->ignore(); }
};

}  // namespace detail
}  // namespace fw
