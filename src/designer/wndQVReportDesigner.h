// wndQVReportDesigner: the report designer window "ZOV - Formulardesigner",
// a frame around the design surface cntBuilderReport: a toolbar of
// commands, a thin gradient bar, the surface, and a status bar with the
// designer's version and the layout file ("Datei: * <path>"). One shared
// instance (fw::Shared<wndQVReportDesigner>()), shown without being modal;
// each new instance runs Event_Open again.
//
// The two shared settings live for the whole run:
// - QVReportDesignerAsWindow: true makes the designer a window of the
//   program (closing it does not quit; the quit item and the toolbar's
//   close button read "Designer schliessen"); false at program start. The
//   toolbar takes it when the window opens, so callers set it before they
//   take the instance.
// - QVReportDesignerAsWindow_OpenFile: path of the layout file the designer
//   loads when it opens; kept until set again; empty at start.
// - LayoutsSaved: told which layout files were saved when the window closes.
//
// Command numbers (toolbar, menus, the surface's onCommand): 0 close, 100
// new, 101 open, 103 save, 200 add page, 201 layout settings, 301 print,
// 302 print the current page, 401 copy, 402 paste, 405 delete, 5001-5004
// move down, left, right, up.
//
// A layout file dropped on the surface opens when it is an existing regular
// file that the open dialog would also take (a layout file by its type),
// after the save question for the layout open before.
//
// Log lines go to the report engine's log, never to the user.
#pragma once

#include <cstdint>
#include <vector>

#include "fw/MenuBar.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Toolbar.h"
#include "fw/Window.h"
#include "runtime/infCommand.h"
#include "runtime/infWnd.h"

namespace fw {
class Canvas;
class DragItem;
class FolderItem;
class Graphics;
class MenuItem;
class Picture;
class RectControl;
class Separator;
class Timer;
}  // namespace fw
class cntBuilder;
class cnvVerlauf;
class labLabel;
class CNamedValues;

// The designer's menu bar; one shared instance for the run (Shared()).
class mniReportDesigner : public fw::MenuBar {
 public:
  mniReportDesigner();
  static fw::Ref<mniReportDesigner> Shared();

  void Untitled0();  // "&Datei"
  void Untitled1();  // "&Bearbeiten"
  void Untitled2();  // "&Darstellung"
  void Untitled3();  // "E&xtras"
  void Untitled4();  // "&Hilfe"
};

// A button of the designer's toolbar carrying its command number.
class tbnToolbutton : public fw::ToolButton, public infCommand {
 public:
  std::int32_t Command = 0;

  // Drops one trailing "..." and then the first "&".
  void Cmd_Caption(const fw::String& caption) override;
  void Cmd_Icon_Small(const fw::Ref<fw::Picture>&) override {}
  void Cmd_Command(std::int32_t command) override { Command = command; }
  // The text, then two blanks and the shortcut text when one is stored;
  // empty clears the help tag.
  void Cmd_HelpTag(const fw::String& text) override;
  void Cmd_Enabled(bool enabled) override { SetEnabled(enabled); }
  fw::String Cmd_Name() override { return Name(); }
  // Empty keeps the name.
  void Cmd_Name(const fw::String& name) override;
  // Shown only when the help tag is set after it.
  void Cmd_KeyboardShortcut(const fw::String& shortcut) override { esKeyboardShortcut = shortcut; }
  fw::String Cmd_Caption() override { return Caption(); }
  void As_Separator();
  void Cmd_Checked(bool) override {}
  void Cmd_Icon_Big(const fw::Ref<fw::Picture>& picture) override { SetIcon(picture); }
  // The button stays visible; false disables it.
  void Cmd_Visible(bool visible) override { SetEnabled(visible); }
  std::int32_t Cmd_Command() override { return Command; }
  void Cmd_Icon_Medium(const fw::Ref<fw::Picture>&) override {}

 private:
  fw::String esKeyboardShortcut;
};

class tbrToolbar : public fw::Toolbar {
 public:
  tbrToolbar() = default;
};

class wndQVReportDesigner : public fw::Window, public infWnd {
 public:
  wndQVReportDesigner();
  ~wndQVReportDesigner() override;

  static inline bool QVReportDesignerAsWindow = false;
  static inline fw::String QVReportDesignerAsWindow_OpenFile;
  // Told as the window closes, with the layout files saved while it was
  // open (native paths, each once); not called when none was saved. The
  // program's main window sets it so that its preview shows a layout saved
  // here; nil at start.
  using LayoutsSavedHandler = void (*)(const std::vector<fw::String>& paths);
  static inline LayoutsSavedHandler LayoutsSaved = nullptr;

  // ---- controls --------------------------------------------------------------------
  cntBuilder& cntBuilderReport() const;
  tbrToolbar& tbrReportDesigner() const;
  fw::Separator& sepTop() const;
  cnvVerlauf& CanvasTop() const;
  fw::Separator& sepBottom() const;
  fw::Canvas& CanvasBottom() const;
  labLabel& labForm() const;
  fw::Separator& sepVersionForm() const;
  labLabel& lblVersion() const;
  fw::Timer& tmClose() const;

  // ---- menu items ------------------------------------------------------------------
  fw::Ref<fw::MenuItem> MenuItemNamed(const fw::String& name) const;
  fw::Ref<fw::MenuItem> mniFileSave() const { return MenuItemNamed("mniFileSave"); }
  fw::Ref<fw::MenuItem> mniFileQuit() const { return MenuItemNamed("mniFileQuit"); }
  fw::Ref<fw::MenuItem> mniEdit_ElementOrder() const { return MenuItemNamed("mniEdit_ElementOrder"); }
  fw::Ref<fw::MenuItem> mniRaster_Show() const { return MenuItemNamed("mniRaster_Show"); }
  fw::Ref<fw::MenuItem> ExtrasMenu() const { return MenuItemNamed("ExtrasMenu"); }
  // Member `index` of an item array; nil when missing.
  fw::Ref<fw::MenuItem> mniRaster_Data(int index) const;
  fw::Ref<fw::MenuItem> mniRaster_Zoom_Value(int index) const;
  fw::Ref<fw::MenuItem> mniView_MeasuringUnit_Value(int index) const;

  // ---- surface events --------------------------------------------------------------
  void cntBuilderReport_Report_Changed(cntBuilder& sender);
  void cntBuilderReport_MeasuringUnit_Changed(cntBuilder& sender, std::int32_t unit);
  void cntBuilderReport_Raster_Changed(cntBuilder& sender, std::int32_t key);
  void cntBuilderReport_RasterVisibility_Changed(cntBuilder& sender, bool shown);
  void cntBuilderReport_Zoom_Changed(cntBuilder& sender, std::int32_t index);
  void cntBuilderReport_Preferences_Save(cntBuilder& sender, const fw::Ref<CNamedValues>& prefs);
  fw::Ref<CNamedValues> cntBuilderReport_Preferences_Load(cntBuilder& sender);
  void cntBuilderReport_DropObject(cntBuilder& sender, fw::DragItem& item, int action);
  void tbrReportDesigner_Action(fw::Toolbar& sender, fw::ToolButton& item);
  void CanvasBottom_Paint(fw::Canvas& sender, fw::Graphics& g);
  void tmClose_Action(fw::Timer& sender);
  // Maximises the window after it opened unless its host placed it.
  void tmMaximize_Action(fw::Timer& sender);

  // ---- framework events ------------------------------------------------------------
  void Event_Activate() override;
  void Event_Deactivate() override;
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Close() override;
  void Event_DropObject(fw::DragItem& item, int action);
  void Event_EnableMenuItems() override;
  bool Event_KeyDown(const fw::String& key) override;
  void Event_Open() override;
  void Event_Resized() override;

  // ---- menu commands (true: handled) -----------------------------------------------
  void AddMenuHandlers();
  bool _mniFileNew_Action();
  bool _mniFileOpen_Action();
  bool _mniFileSave_Action();
  bool _mniFilePrefs_Action();
  bool _mniFileAddPage_Action();
  bool _mniFilePrint_Action();
  bool _mniFilePrintCurrent_Action();
  bool _mniFileQuit_Action();
  bool _mniEdit_Copy_Action();
  bool _mniEdit_Paste_Action();
  bool _mniEdit_Delete_Action();
  bool _mniEdit_ElementOrder_Action();
  bool _mniRaster_Data_Action(std::int32_t index);
  bool _mniRaster_Show_Action();
  bool _mniRaster_Zoom_Value_Action(std::int32_t index);
  bool _mniView_MeasuringUnit_Value_Action(std::int32_t index);
  bool _mnuHelp_About_Action();
  // The text of the layout file last opened, for reading (nothing when
  // there is none); its menu entry is taken out when the window opens.
  bool _mniRepText_Action();

  // ---- operations --------------------------------------------------------------------
  void Controls_Init();
  void Controls_Resize();
  fw::Ref<fw::FolderItem> DataSource() const;
  bool DataSource_Close(bool closeReport);
  bool DataSource_Open(const fw::String& path);
  infModule* Module_Current() override { return nullptr; }
  CProgress* Progress() override { return nullptr; }
  bool onCommand(std::int32_t command);
  void Preview_Hint(const fw::String& text);
  void Refresh_FileLable();
  void Toolbar_AddItem(const fw::String& caption, std::int32_t command, const fw::Ref<fw::Picture>& icon,
                       const fw::Ref<fw::Picture>& secondPicture, const fw::String& shortcut,
                       const fw::String& helpText, int position);
  void Toolbar_AddSep();
  fw::Ref<tbnToolbutton> Toolbar_GetButton(std::int32_t command) const;
  void Toolbar_Init(bool unused);
  void Toolbutton_Save_Active();

  // The file a drop would open: the first item's file when it is an
  // existing regular file of the layout-file type; nil otherwise.
  static fw::Ref<fw::FolderItem> DroppedLayoutFile(fw::DragItem& item);

 private:
  void SetRasterMenuCaption(std::int32_t unit);
  std::int32_t Toolbar_SepCount = 0;
  int openBounds_[4] = {0, 0, 0, 0};
};
