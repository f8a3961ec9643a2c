// DWSearchField: a self-drawn single-line search field.
//
// Keeps its own text, caret (SelStart), selection (SelLen) and horizontal
// scroll; draws a rounded well with an optional pull-down button on the left
// (HasMenu: opens the search menu) and an optional cancel button on the right
// (HasCancelButton: shown while a search is active, clears the field). An
// empty unfocused field shows PlaceHolder in grey. Typed text is completed
// from Words; the last 11 searches are kept in Searches (most recent first)
// and offered in the standard search menu.
//
// Text positions count characters. Return (Enter, LF) searches: BeginSearch
// is raised with the trimmed text; when the owner does not handle it (False)
// the text goes to the history and the cancel button shows. With LiveSearch
// every edit searches and an emptied field raises SearchAborted.
//
// Setting up: the layout's values (HasCancelButton, HasMenu, DrawFocusRing,
// LiveSearch, Suppress) come first; Open then sets the height to 31 and
// resets DrawFocusRing to True and LiveSearch to False, so an owner that
// wants live search sets it in its Open handler (raised last).
//
// Events reach the owner after the field's own handling. Text, SelText,
// SelStart and SelLen raise TextChanged/SelChanged synchronously. Bad
// indexes (menu rows, positions) are ignored or brought into range; nothing
// here throws on them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/DWSearchFieldSupportInterface.h"
#include "fw/Array.h"
#include "fw/Canvas.h"
#include "fw/Color.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/String.h"

class DWSearchFieldSupportTimer;

class DWSearchField : public fw::Canvas, public DWSearchFieldSupportInterface {
 public:
  // Fixed texts of the standard search menu.
  static constexpr const char* kNoRecentSearches = "No recent searches.";
  static constexpr const char* kClearAllSearches = "Clear all searches...";
  static constexpr const char* kRecentSearches = "Recent Searches";
  // The height the field takes when it opens (the well's height).
  static constexpr int kHeight = 31;

  DWSearchField();
  ~DWSearchField() override;

  // ---- set by the owner --------------------------------------------------
  bool HasCancelButton = false;
  bool HasMenu = false;
  bool DrawFocusRing = false;  // focused look of the well while focused
  bool LiveSearch = false;     // search on every change instead of on Return
  bool Suppress = false;       // skip the completion once (after Backspace)
  fw::Array<fw::String> Searches;  // recent searches, most recent first, <= 11
  fw::Array<fw::String> Words;     // completion candidates

  // ---- properties --------------------------------------------------------
  // Set: stores the text, redraws, raises TextChanged. Caret and selection
  // stay (the next key brings them into range); the scroll position is
  // pulled back so the text end stays visible.
  fw::String Text() const;
  void SetText(const fw::String& text);
  fw::String PlaceHolder() const;
  void SetPlaceHolder(const fw::String& text);
  // The selected characters. Set: replaces the selection (or inserts at the
  // caret), the caret stays before the inserted text, raises TextChanged.
  fw::String SelText() const;
  void SetSelText(const fw::String& text);
  // Set: raises SelChanged when the value changes; no range check, no redraw.
  int SelStart() const;
  void SetSelStart(int v);
  int SelLen() const;
  void SetSelLen(int v);
  // Disabling takes the window's focus away when the field has it.
  bool Enabled() const;
  void SetEnabled(bool v);

  // ---- operations --------------------------------------------------------
  // Redraws the whole control.
  void Update();
  // Starts a search for `text` (see the header comment).
  void NewSearch(const fw::String& text);
  // Moves `text` to the front of Searches (no duplicates, at most 11).
  void AddToHistory(const fw::String& text);
  // The completion from Words; runs after every key.
  void TextChanging();

  // ---- search menu rows (fill them in SearchMenuOpened) -----------------
  void AddRow(const fw::String& text);
  void AddSeparator();
  void DeleteAllRows();
  // Enabled flag of a row; an index outside 0..LastMenuIndex is ignored
  // (reads False).
  void SetMenuEnabled(int index, bool enabled);
  bool MenuEnabled(int index) const;
  // Highest row index, -1 when there are no rows.
  int LastMenuIndex() const;
  // Row text; "" outside the rows.
  fw::String MenuRow(int index) const;
  // True while the rows are the field's own recent-searches menu.
  bool UsesStandardMenu() const { return useInternalStandardMenu; }

  // ---- state, read-only (owners and tests) ------------------------------
  bool CancelVisible() const { return cancelVisible; }
  bool FieldHasFocus() const { return hasFocus; }
  bool CaretShown() const { return privateShowCariot; }
  bool OverCancelButton() const { return overCancelButton; }
  bool CancelButtonPressed() const { return cancelButtonPressed; }
  int BasePos() const { return basePos; }
  int TextAreaX() const { return pTextRect_X; }
  int TextAreaWidth() const { return pTextRect_Width; }
  // Width of one character cell used to map pixels to positions (>= 1).
  int CharCellWidth() const { return pTextRect_TextWidth; }
  // How many characters the text area shows.
  int MaxVisibleChars() const;
  DWSearchFieldSupportTimer* EditTimer() const { return editTimer.get(); }

  // ---- events raised to the owner ---------------------------------------
  // A row of the owner's own search menu was chosen.
  fw::Event<void(DWSearchField&, const fw::String& text)> Action;
  // True = the owner handled the search (no history, no cancel button).
  fw::Event<bool(DWSearchField&, const fw::String& text)> BeginSearch;
  fw::Event<void(DWSearchField&)> SearchAborted;
  // True = the owner filled the menu rows itself.
  fw::Event<bool(DWSearchField&)> SearchMenuOpened;
  fw::Event<void(DWSearchField&, const fw::String& text)> TextChanged;
  fw::Event<void(DWSearchField&)> SelChanged;
  // Open, GotFocus, LostFocus, KeyDown, MouseDown/Up/Drag/Move and Paint
  // are the base classes' slots.

  // ---- framework hooks ---------------------------------------------------
  void Event_Open() override;
  void Event_GotFocus() override;
  void Event_LostFocus() override;
  bool Event_KeyDown(const fw::String& key) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_MouseMove(int x, int y) override;
  void Event_Paint(fw::Graphics& g) override;
  // Dropped text replaces the whole text (the layer has no drop event yet;
  // a window that receives a drop passes the text here).
  void DropText(const fw::String& text);

  // Edit menu commands (bound as menu handlers "EditCopy", "EditCut",
  // "EditClear", "EditPaste"); each reports not handled (False).
  bool _EditCopy_Action();
  bool _EditCut_Action();
  bool _EditClear_Action();
  bool _EditPaste_Action();

  // Table properties: HasCancelButton, HasMenu, DrawFocusRing, LiveSearch,
  // Suppress, PlaceHolder, Text.
  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

  // The selection colour while focused: the desktop's highlight colour (the
  // grey of it otherwise).
  static fw::Color HighlightColor();

 private:
  // DWSearchFieldSupportInterface
  void MenuAction(const fw::String& text) override;
  void ToggleChariot() override;

  void UpdateTextRectData();
  bool IsCancelClick(int x, int y);
  bool IsMenuClick(int x, int y) const;
  bool IsTextClick(int x, int y) const;
  void ShowMenu();
  void OpenSearchMenu();
  void MenuActionAt(int index);
  void CreateStandardSearchMenu();
  void ParseStandardSearchMenuAction(int index);
  void DrawTextString(fw::Graphics& g, const fw::String& s, fw::Color k);
  void DrawField(fw::Graphics& g);
  void pSelectWord();
  static fw::Color pGrayScaleColor(fw::Color c);
  // Width of `count` characters of pText from `from` in g (0 for count <= 0).
  int TextWidthOf(fw::Graphics& g, int from, int count) const;
  // Keeps the scroll position inside the text after it was replaced.
  void ClampScroll();
  void ApplyFont(fw::Graphics& g) const;
  void PaintFailed(const char* what);

  fw::String placeHolderText;
  bool cancelButtonPressed = false;
  std::vector<fw::String> menuEntries;
  bool useInternalStandardMenu = false;
  bool cancelVisible = false;
  bool hasFocus = false;
  std::vector<bool> macMenuEnabled;
  bool overCancelButton = false;
  int pTextRect_X = 0;
  int pTextRect_Y = 0;
  int pTextRect_Width = 0;
  int pTextRect_Height = 0;
  fw::String pText;
  int pSelStart = 0;
  int pSelLen = 0;
  fw::Ref<DWSearchFieldSupportTimer> editTimer;
  bool privateShowCariot = false;
  int pTextRect_TextWidth = 1;
  int downX = 0;
  int basePos = 0;
  std::int64_t lastClickTicks = -1000000;
  int lastClickX = 0;
  int lastClickY = 0;
  int pSelRightmost = 0;
  // Rows of the standard menu that are recent searches (first, count).
  int searchRowsFirst = -1;
  int searchRowsCount = 0;
  bool paintFailureShown = false;

  // Completion: lower-case copies of Words, rebuilt when Words changes.
  struct WordCache;
  std::unique_ptr<WordCache> wordCache;
};
