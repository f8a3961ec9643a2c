// The data-driven reports.
//
// CQVRReport_Form builds its pages from a definition it asks its subclass
// for (PropertyOfReport/Page/Element), once or once per selected data key,
// and takes data values, conditions and pictures from hooks (OnGetValue,
// OnGetValueAsBoolean, OnGetPicture, OnNewSelection). Its element adders
// make print elements and place them on the current page or, once a
// template group is being loaded, in that group.
//
// CQVRReport_FormKDF takes the definition from a layout file (or a layout
// held as text; format: LayoutFormat.h) and judges the layout's conditions:
// a truth word ("1", "true", "ja") or a comparison of a value with one or
// more alternatives separated by ";" ("[typ]=Rechnung;Angebot", "[n]>=10").
// A layout is untrusted input: its page count and element counts only
// bound the numbered sections the file really holds ("pg<n>", "pg<n>.<i>"),
// so a file claiming more pages or elements than it holds is read as far
// as it goes, in no more time or memory than its sections take.
// Pictures of images come from the program's picture hook or, by a plain
// file name, from the layout's picture folder; a name that is no plain file
// name, or that would lead out of the folder, gives no picture.
//
// CQVRReport_FormKDF_CodeExtension lets the program's code lay pages out
// from template groups: the elements of a template page whose names begin
// with a prefix, built as one group that the code moves and places.
//
// Builds run on the preview's worker thread (Execute); nothing here locks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "fw/Bytes.h"
#include "fw/FolderItem.h"
#include "fw/Picture.h"
#include "reports/ReportObjects.h"

class CSettings;
namespace kdf {
class SectionIndex;
}

class CQVRReport_Form : public CQVRReport {
 public:
  using CQVRReport::CQVRReport;

  // Loads a definition; the form report has none (false).
  virtual bool Load(const fw::String& path);
  void Selection_Add(const fw::Variant& key);
  void Selection_AddArray(const std::vector<fw::Variant>& keys);
  const std::vector<fw::Variant>& Selection() const { return evKeys; }
  virtual fw::String PropertyOfReport(const fw::String& key, const fw::String& def);
  virtual fw::String PropertyOfPage(const fw::String& section, const fw::String& key, const fw::String& def);
  virtual fw::String PropertyOfElement(const fw::String& section, const fw::String& key, const fw::String& def);

  // Only "1", "true" and "ja" (any case, blanks around) are true, after the
  // condition hook.
  bool ValueAsBoolean(const fw::String& text);
  std::int32_t ValueAsInteger(const fw::String& text);
  double ValueAsDouble(const fw::String& text);
  fw::Color ValueAsColor(const fw::String& text);

 protected:
  void Build() override;
  virtual bool OnNewSelection(const fw::Variant& key);
  virtual void Build_Init() {}
  virtual void Build_Page(std::int32_t page);
  virtual fw::String OnGetValue(const fw::String& text) { return text; }
  virtual fw::String OnGetValueAsBoolean(const fw::String& text);
  // The picture for a key (nil: none); may change the scale (percent) and
  // the offsets (millimetres) added to the element's left and top.
  virtual fw::Ref<fw::Picture> OnGetPicture(const fw::String& key, double& scale, double& offsetLeft,
                                            double& offsetTop);
  virtual void OnAddElement(CQVRPrintElement* element);
  virtual void TemplateGroup_Clear();

  void AddText(const fw::String& name, bool printing, bool preview, double left, double top, double width,
               double height, const fw::String& text, const CQVRFont* font, const fw::String& align,
               double lineSpace, bool wrapLines, double rotateAngle, const fw::String& verticalAlign);
  void AddRectangle(const fw::String& name, bool printing, bool preview, double left, double top, double width,
                    double height, double cornerRadius, fw::Color borderColor, double borderThickness,
                    fw::Color fillColor, bool fill);
  void AddOval(const fw::String& name, bool printing, bool preview, double left, double top, double width,
               double height, fw::Color borderColor, double borderThickness, fw::Color fillColor, bool fill);
  void AddLine(const fw::String& name, bool printing, bool preview, double left, double top, double length,
               double leftEnd, double topEnd, fw::Color color, double thickness, const fw::String& straight,
               std::int32_t style, double dotSpace);
  void AddPicture(const fw::String& name, bool printing, bool preview, double left, double top,
                  const fw::String& filePath, const fw::Ref<fw::Picture>& picture, double scale, double width,
                  double height);
  void AddCheckbox(const fw::String& name, bool printing, bool preview, double left, double top, double width,
                   double height, fw::Color borderColor, double borderThickness, fw::Color checkColor,
                   double checkThickness, bool value);
  void AddTextToRectangle(const fw::String& name, const fw::String& text, const CQVRFont* font,
                          const fw::String& textAlign);
  void AddElement(const fw::Ref<CQVRPrintElement>& element);

  // The page after `page` to build, 0 when none is left: every number up
  // to `count` here; a layout file builds only the pages it holds.
  virtual std::int32_t NextPage(std::int32_t page, std::int32_t count);

  std::vector<fw::Variant> evKeys;
  bool ebSK_Report = false;
  std::int32_t eiAdd_To = 0;  // 0 the current page, 1 the template group
  fw::Ref<CQVRGroup> eoTemplateGroup;

 private:
  void Build_Pages(std::int32_t count, bool& cancelled);
};

class CQVRReport_FormKDF : public CQVRReport_Form {
 public:
  // A report from a layout file (nil, a folder or a missing file: nothing
  // loaded, the build makes no page).
  CQVRReport_FormKDF(const fw::Ref<fw::FolderItem>& file, CQVRReportHost* preview);
  // A report from a layout held as text ("" loads nothing).
  CQVRReport_FormKDF(const fw::String& text, CQVRReportHost* preview);
  ~CQVRReport_FormKDF() override;

  // Loads only a layout file as kdf::IsLayoutFile takes it (a regular file
  // within the limit whose first line begins with "[report"): a pipe, a
  // device or a larger file loads nothing and is not read.
  bool Load(const fw::String& path) override;
  // A layout held as text (Windows-1252 when it came from a file's bytes:
  // LoadStreamBytes).
  bool LoadStream(const fw::String& text);
  bool LoadStreamBytes(const fw::Bytes& bytes);
  bool Loaded() const { return static_cast<bool>(eoSettings); }
  fw::Ref<fw::FolderItem> PictureFolder() const { return eoPictFolder; }

  fw::String PropertyOfReport(const fw::String& key, const fw::String& def) override;
  fw::String PropertyOfPage(const fw::String& section, const fw::String& key, const fw::String& def) override;
  fw::String PropertyOfElement(const fw::String& section, const fw::String& key, const fw::String& def) override;

 protected:
  void Build() override;
  void Build_Init() override;
  void Build_Page(std::int32_t page) override;
  fw::String OnGetValueAsBoolean(const fw::String& condition) override;
  virtual void ElementToReport(const fw::String& pageSection, const fw::String& index, bool flag);
  std::int32_t NextPage(std::int32_t page, std::int32_t count) override;
  // The element numbers of page n the file holds sections for, up to
  // `count`, ascending: a count larger than the file is read as far as the
  // file goes.
  std::vector<std::int32_t> ElementNumbers(std::int32_t page, std::int32_t count);

  std::shared_ptr<CSettings> eoSettings;
  fw::Ref<fw::FolderItem> eoPictFolder;
  bool ebPageInited = false;

 private:
  struct Head;
  bool ReadHead(const fw::String& pageSection, const fw::String& index, Head& head);
  void Build_CheckBox(const fw::String& pageSection, const fw::String& index);
  void Build_Line(const fw::String& pageSection, const fw::String& index);
  void Build_Rectangle(const fw::String& pageSection, const fw::String& index);
  void Build_Text(const fw::String& pageSection, const fw::String& index);
  void Build_Oval(const fw::String& pageSection, const fw::String& index);
  void Build_Image(const fw::String& pageSection, const fw::String& index);

  fw::Ref<fw::FolderItem> eoIniFile;
  // The numbered sections of the loaded layout ("pg<n>", "pg<n>.<i>"),
  // gathered once per load on first use.
  std::shared_ptr<kdf::SectionIndex> sectionIndex_;
  const kdf::SectionIndex& Sections();
};

class CQVRReport_FormKDF_CodeExtension : public CQVRReport_FormKDF {
 public:
  using CQVRReport_FormKDF::CQVRReport_FormKDF;

  // The elements of template page n whose names begin with the prefix (case
  // ignored; "" takes every named element), exactly those this load built,
  // in build order, in a new group at their template positions.
  fw::Ref<CQVRGroup> TemplateGroup_Load(std::int32_t templatePage, const fw::String& prefix);
  // Loads a template group onto the page unmoved and tells its top, left and
  // height in points (nothing is loaded without a page).
  void TemplateGroup_ToPage(const fw::Ref<CQVRPage>& page, std::int32_t templatePage, const fw::String& prefix,
                            double& top, double& left, double& height);

 protected:
  void Build_Init() override;
  void Build_Page(std::int32_t) override {}
  void OnAddElement(CQVRPrintElement* element) override;
  void TemplateGroup_Clear() override;
  virtual void Page_Setup_FromCurrentTemplate();

 private:
  double edTemplateGroup_Top = 0;
  double edTemplateGroup_Left = 0;
  std::vector<fw::Ref<CQVRPrintElement>>* loading_ = nullptr;
};

// The layout condition evaluation on its own (for the hook above): "1" or
// "0" for a comparison, the condition unchanged without an operator.
fw::String EvaluateLayoutCondition(const fw::String& condition,
                                   const std::function<fw::String(const fw::String&)>& value);
