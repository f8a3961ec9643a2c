// Reading a layout file's keys: the one reading of the layout's header,
// page setup and element sections, shared by the report engine's layout
// reports (CQVRReport_FormKDF) and the report designer's loader, so both
// take the same keys with the same defaults (LayoutFormat.h), the same
// element kinds, and walk the same numbered sections.
//
// Values come as the file holds them: visibility conditions and a check
// box's value stay texts (the engine judges them while it builds, the
// designer edits them); "text" and "tag" lose one pair of surrounding double
// quotes; a text element's "text" has its "%0D%0A" turned into line ends, a
// rectangle's is taken as stored.
//
// A layout is untrusted input: "pagecount" and an element list's "count"
// only bound the numbered sections the file really holds, so a file that
// claims more pages or elements than it holds is read as far as it goes, in
// no more time or memory than its sections take.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "fw/Color.h"
#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CSettings;
class CQVRFont;
class CQVRReport;

namespace kdf {

// ---- element kinds ---------------------------------------------------------------

// The element kinds a layout reader builds. Every other kind word ("Group",
// "Chart", "Triangle", "Rtf", anything else) is None: such an element, and a
// group's members, are left out.
enum class Kind { None, Checkbox, Image, Line, Oval, Rectangle, Text };
// The kind of a kind word (letter case ignored).
Kind KindOf(const fw::String& word);
// "Checkbox", "Image", "Line", "Oval", "Rectangle", "Text"; "" for None.
const char* KindWord(Kind kind);
// The kind word of element `index` of a page: its entry in the page's element
// list, else the "element" key of its own section.
fw::String ElementKindWord(CSettings& s, const fw::String& pageSection, const fw::String& index);

// One pair of surrounding double quotes removed (both must be there).
fw::String Unquoted(const fw::String& value);

// ---- numbered sections -------------------------------------------------------------

// The page numbers ("pg<n>") and, per page, the element numbers ("pg<n>.<i>")
// of the sections a store holds, each ascending and once; a number is
// written as the layout writer writes it (decimal digits, no sign, no
// leading zero, up to the largest 32-bit one), section names read without
// regard to case.
class SectionIndex {
 public:
  SectionIndex() = default;
  explicit SectionIndex(CSettings& s);

  // The pages 1 to `count` the store holds.
  std::vector<std::int32_t> Pages(std::int32_t count) const;
  // The page after `page` up to `count` the store holds; 0 when none.
  std::int32_t NextPage(std::int32_t page, std::int32_t count) const;
  // The elements 1 to `count` of page n the store holds.
  std::vector<std::int32_t> Elements(std::int32_t page, std::int32_t count) const;

 private:
  std::vector<std::int32_t> pages_;
  std::map<std::int32_t, std::vector<std::int32_t>> elements_;
};

// ---- report header and pages ---------------------------------------------------------

struct Header {
  fw::String name, title, topic, description, hint, author, copyright, edition, datasource;
  std::int32_t dataselection = 0;
  fw::Ref<fw::Date> expirydate, mod_timestamp;
  fw::String pwd;  // decoded from "apptype"
  fw::String version, app, appversion;
  std::int32_t brightness = 100;  // percent
  bool pictureInFolder = true;
  fw::String pictureFolderExtension = "Bilder";
};
// The "report" section. A missing or empty "version" gives `defaultVersion`,
// a missing or empty "app" "QVReportDesigner"; the two dates default to the
// moment of reading.
Header ReadHeader(CSettings& s, const fw::String& defaultVersion);
// Sets the report's header properties, its brightness, PictureInFolder and
// PictureFolder_Extension.
void ApplyHeader(const Header& h, CQVRReport& report);

// The folder a layout's pictures lie in, where a save puts them: beside the
// layout file the folder named after the file without its extension, a
// blank and the extension reduced to one path component, when the report
// keeps its pictures in a folder of their own and that name is one; else
// the layout's own folder. Nil for a nil file.
fw::Ref<fw::FolderItem> PictureFolderOf(const fw::Ref<fw::FolderItem>& layoutFile, bool pictureInFolder,
                                        const fw::String& extension);

struct PageSetup {
  std::int32_t orientation = 2;  // 1 landscape, any other portrait
  std::int32_t format = 4;       // 4 A4, 5 A5, 10 Letter
  double left = 0, right = 0, top = 0, bottom = 0;  // millimetres
};
// Paper and margins of a page section (the first page's set the report's).
PageSetup ReadPageSetup(CSettings& s, const fw::String& pageSection);
void ApplyPageSetup(const PageSetup& p, CQVRReport& report);

struct PageKeys {
  fw::String visible = "1";
  bool locked = false;
};
PageKeys ReadPage(CSettings& s, const fw::String& pageSection);
// The element list's "count" (0 without list).
std::int32_t ReadElementCount(CSettings& s, const fw::String& pageSection);

// ---- elements ------------------------------------------------------------------

// What every element section holds.
struct ElementHead {
  fw::String section;
  double left = 0, top = 0;  // millimetres
  fw::String tag;
  fw::String visiblePreview = "1", visiblePrinting = "1";
  fw::String name;
};
// `nameDefault` stands for a missing "name".
ElementHead ReadElementHead(CSettings& s, const fw::String& section, const fw::String& nameDefault);

// Font name (only when not empty), colour, bold, italic, underline and,
// with `withSize`, the size.
void ReadFont(CSettings& s, const fw::String& section, CQVRFont& font, bool withSize);

struct CheckboxKeys {
  double width = 0, height = 0;
  fw::Color borderColor;
  double borderThickness = 1;
  fw::Color checkColor;
  double checkThickness = 1;
  fw::String value = "1";
};
CheckboxKeys ReadCheckbox(CSettings& s, const fw::String& section);

struct ImageKeys {
  double scale = 100;
  fw::String filePath;
  double widthScaled = -1, heightScaled = -1;  // millimetres; -1 leaves the side free
};
ImageKeys ReadImage(CSettings& s, const fw::String& section);

struct LineKeys {
  double leftEnd = 0, topEnd = 0, length = 0;  // millimetres
  fw::Color color;
  double thickness = 1;
  fw::String straight = "horizontal";
  std::int32_t style = 1;
  double dotSpace = 0;
};
LineKeys ReadLine(CSettings& s, const fw::String& section);

struct OvalKeys {
  double width = 0, height = 0;
  fw::Color borderColor;
  double borderThickness = 1;
  fw::Color fillColor;
  bool fill = true;
};
OvalKeys ReadOval(CSettings& s, const fw::String& section);

// The rectangle's font (no size) is read by ReadFont.
struct RectangleKeys {
  double width = 0, height = 0;
  fw::Color borderColor;
  double borderThickness = 1;
  fw::Color fillColor;
  bool fill = false;
  double cornerRadius = 0;
  fw::String text;
  double textMargin = 0, textMarginTop = 0;
  fw::String textAlign = "center";
};
RectangleKeys ReadRectangle(CSettings& s, const fw::String& section);

// The text's font (with size) is read by ReadFont.
struct TextKeys {
  double width = 0, height = 0;
  fw::String text;
  fw::String align = "left", verticalAlign = "bottom";
  bool wrapLines = false;
  bool cuttingTextWithPoints = true;
  double lineSpace = 1.15;
  double rotateAngle = 0;
};
TextKeys ReadText(CSettings& s, const fw::String& section);

}  // namespace kdf
