// The bases of the designer's property panels, the containers beside the
// page view that show and edit the current selection:
// - CBuilder_Property: every panel (the page panel and the panel for
//   several elements derive from it directly);
// - CBuilder_Property_Element: panels of one print element;
// - CBuilder_Property_ElementWithText: panels of elements with a text and
//   a font.
//
// The design surface hands a panel the measuring unit (MeasuringUnit) and
// the object to show (Element_Set, which loads it at once through the
// panel's Element_DataLoad), and embeds a new panel with EmbedWithin. The
// panel opens in this order: its locks, its Open event (where a panel runs
// its init, fills its controls and sets ebInit), then, when an object was
// set before, Element_DataLoad again. A panel writes into its controls only
// while ebInit is set; ebDataLoad is set while it does, so its change hooks
// do nothing meanwhile. After applying a value it calls Data_Changed, which
// marks the surface's layout modified (and with true redraws the page).
// A rename goes through Name_Change_CheckUnique (a name no element of the
// layout has, letter case aside), Error_ShowMessage and Name_Changed.
#pragma once

#include <cstdint>
#include <memory>

#include "fw/ContainerControl.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

class CQVRPage;
class CQVRPrintElement;
class cntBuilder;
class lstPopup;
namespace fw {
class Graphics;
}

class CBuilder_Property : public fw::ContainerControl {
 public:
  CBuilder_Property();
  ~CBuilder_Property() override;

  // The panel's own events (in place of the container's Paint and Open).
  fw::Event<void(CBuilder_Property&, fw::Graphics& g)> Paint;
  fw::Event<void(CBuilder_Property&)> Open;

  virtual void Event_Paint(fw::Graphics& g);
  void Event_Open() override;
  // With a design surface as host: the surface becomes ParentContainer and
  // the panel is placed in `parent` (width or height -1: the designed
  // size). Any other host: nothing happens.
  using fw::ContainerControl::EmbedWithin;
  virtual void EmbedWithin(fw::Object& host, fw::RectControl& parent, int left, int top, int width, int height);
  // Nil: nothing. A page or a print element is kept as the edited object;
  // anything else is not kept. Every non-nil value is loaded.
  virtual void Element_Set(const fw::Variant& value);
  // Stores the unit (1 mm, 2 points, 3 inches); nothing is reloaded.
  virtual void SetMeasuringUnit(std::int32_t unit);
  std::int32_t MeasuringUnit() const { return eiMeasuringUnit; }
  // The control that takes the focus when it leaves the surface's element
  // list for the panel; nil: none.
  virtual fw::RectControl* FirstControl();
  // 1: a double click in the page view.
  virtual void OnPreviewCommand(std::int32_t command);

  // The surface that embedded the panel (nullptr: none, or gone).
  cntBuilder* ParentContainer() const;
  const fw::Ref<CQVRPage>& Element_Page() const { return eoElement_Page; }
  const fw::Ref<CQVRPrintElement>& Element_Print() const { return eoElement_Print; }
  bool Initialised() const { return ebInit; }

 protected:
  // Writes the edited object's values into the panel's controls.
  virtual void Element_DataLoad();
  // Tells the surface a value changed; with `refresh` the page is redrawn.
  virtual void Data_Changed(bool refresh);
  // "Ja" ("1"), "Nein" ("0"), the first chosen; nothing without a list.
  virtual void Init_lstYesNo(lstPopup* list);
  // The panel's one-time set-up of its controls.
  virtual void init();
  // Raises Open; the element panels check their application first.
  virtual void Open_Raise();

  fw::Ref<CQVRPage> eoElement_Page;
  fw::Ref<CQVRPrintElement> eoElement_Print;
  std::int32_t eiMeasuringUnit = 1;
  bool ebInit = false;
  bool ebDataLoad = false;

 private:
  // The surface keeps its panels: a weak tie back, so neither keeps the
  // other alive.
  std::weak_ptr<fw::Object> surface_;
};

class CBuilder_Property_Element : public CBuilder_Property {
 public:
  CBuilder_Property_Element();
  ~CBuilder_Property_Element() override;

  std::int32_t LastError() const { return eiLastError; }
  bool ShowVisiblePreview() const { return ebShowVisiblePreview; }

  // Public for the panels' own handlers and the tests.
  virtual bool Name_Change_CheckUnique(const fw::String& name);
  virtual void Error_ShowMessage();
  virtual void Name_Changed(const fw::String& name);

 protected:
  virtual void Change_Background() {}
  virtual void Change_BackgroundColor() {}
  virtual void Change_BorderColor() {}
  virtual void Change_BorderWidth() {}
  virtual void Change_Height() {}
  virtual void Change_Left() {}
  virtual bool Change_Name() { return false; }
  virtual void Change_Top() {}
  virtual void Change_VisiblePreview() {}
  virtual void Change_VisiblePrint() {}
  virtual void Change_Width() {}
  void Open_Raise() override;

  bool ebShowVisiblePreview = true;
  // 0 the name may be used, 1 empty, 2 taken, 10 no layout open.
  std::int32_t eiLastError = 0;
};

class CBuilder_Property_ElementWithText : public CBuilder_Property_Element {
 public:
  CBuilder_Property_ElementWithText();
  ~CBuilder_Property_ElementWithText() override;

 protected:
  virtual void Change_FontBold() {}
  virtual void Change_FontColor() {}
  virtual void Change_FontItalic() {}
  virtual void Change_FontName() {}
  virtual void Change_FontSize() {}
  virtual void Change_FontUnderline() {}
  virtual void Change_Text() {}
  virtual void Change_TextAlignment(const fw::String& /*alignment*/) {}
  virtual void Change_WordWrap() {}
  // The sizes 6 to 72 (key the size), "6" chosen.
  virtual void Init_lstFontsize(lstPopup* list);
  // "Links" ("left"), "Zentriert" ("center"), "Rechts" ("right"), "Links" chosen.
  virtual void Init_lstAlignment(lstPopup* list);

  // Set while the panel sets its alignment buttons' pressed states.
  bool ebTextalignAction = false;
};
