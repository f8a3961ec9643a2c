// The layout file's names, shared by its writer (LayoutWriter) and its
// reading (LayoutReading: the engine's layout-file reports and the
// designer's loader): section names, key names and the defaults a reader
// takes for a missing key. A layout is an INI text in
// Windows-1252 with CR LF lines; section and key names are written in lower
// case and read without regard to case.
//
// Sections: "report"; per page n "pg<n>", its element list "pg<n>.elements"
// (count and, for group members, the kinds), and each element i "pg<n>.<i>"
// (members of a group "pg<n>.<i>.<j>", written only). Values: texts as they
// are, "text" and "tag" between double quotes, line ends as "%0D%0A",
// numbers with ".", Booleans "1"/"0", colours RRGGBB, dates YYYYMMDD[
// HHMMSS], conditions as texts judged while the report is built.
#pragma once

#include "fw/String.h"
#include "fw/Text.h"

namespace kdf {

// ---- sections ----------------------------------------------------------------
inline constexpr const char* kReport = "report";
// Follows the page name just as an element's number does, but "elements" is no number, so
// SectionIndex does not take "pg1.elements" for an element.
inline constexpr const char* kElementsSuffix = ".elements";
// "pg<n>"
inline fw::String PageSection(int n) { return "pg" + fw::Str(n); }
// "pg<n>.elements"
inline fw::String ElementListSection(const fw::String& pageSection) { return pageSection + kElementsSuffix; }
// "pg<n>.<index>"
inline fw::String ElementSection(const fw::String& pageSection, const fw::String& index) {
  // The index is text, so the same function can build a group member's name: page section "pg2"
  // with index "3.1" gives "pg2.3.1". SectionIndex leaves such names out, because "3.1" is not a
  // plain number.
  return pageSection + "." + index;
}
// The path a settings store reads: section "=" key "=" default.
inline fw::String Path(const fw::String& section, const char* key, const fw::String& def) {
  // Path("pg1.3", left_mm, "0") gives "pg1.3=left_mm=0". The default travels as text inside the
  // path, so a numeric default has to go through fw::Str first, and an empty default leaves the
  // path ending in "=".
  return section + "=" + key + "=" + def;
}

// ---- keys --------------------------------------------------------------------
inline constexpr const char* align = "align";
// These constants have short everyday names (count, name, text, value) directly in namespace kdf.
// A local variable or parameter with the same name hides the key inside its function, so a Path
// call there would no longer get the key.
inline constexpr const char* app = "app";
// ReadHeader takes the value as hex digits and decodes it into the header's pwd field.
inline constexpr const char* apptype = "apptype";
inline constexpr const char* appversion = "appversion";
inline constexpr const char* author = "author";
inline constexpr const char* axisx_caption = "axisx_caption";
inline constexpr const char* axisx_caption_center = "axisx_caption_center";
inline constexpr const char* axisx_caption_vertical = "axisx_caption_vertical";
inline constexpr const char* axisy_caption = "axisy_caption";
inline constexpr const char* axisy_caption_center = "axisy_caption_center";
inline constexpr const char* bar_bordercolor = "bar_bordercolor";
inline constexpr const char* bar_borderthickness_px = "bar_borderthickness_px";
inline constexpr const char* bar_count = "bar_count";
inline constexpr const char* bordercolor = "bordercolor";
inline constexpr const char* borderthickness_px = "borderthickness_px";
inline constexpr const char* bottomborder_mm = "bottomborder_mm";
inline constexpr const char* brightness = "brightness";
inline constexpr const char* caption = "caption";
inline constexpr const char* caption_align = "caption_align";
inline constexpr const char* checklinecolor = "checklinecolor";
inline constexpr const char* checklinethickness_px = "checklinethickness_px";
inline constexpr const char* color = "color";
inline constexpr const char* copyright = "copyright";
inline constexpr const char* cornerradius_mm = "cornerradius_mm";
// ReadElementCount takes a page's count from this key in "pg<n>.elements", not from elementcount.
inline constexpr const char* count = "count";
inline constexpr const char* cuttingtextwithpoints = "cuttingtextwithpoints";
inline constexpr const char* dataselection = "dataselection";
inline constexpr const char* datasource = "datasource";
inline constexpr const char* description = "description";
inline constexpr const char* dotspace_mm = "dotspace_mm";
inline constexpr const char* edition = "edition";
// Second source of an element's kind: ElementKindWord looks here only when the page's element list
// gives none.
inline constexpr const char* element = "element";
inline constexpr const char* elementcount = "elementcount";
// When the key is missing, ReadHeader puts the present moment in its place, as it does for
// mod_timestamp.
inline constexpr const char* expirydate = "expirydate";
inline constexpr const char* filepath = "filepath";
// The default depends on the element: without this key an oval is read as filled and a rectangle
// as not filled.
inline constexpr const char* fill = "fill";
inline constexpr const char* fillcolor = "fillcolor";
inline constexpr const char* font = "font";
inline constexpr const char* fontautosize = "fontautosize";
inline constexpr const char* fontbold = "fontbold";
inline constexpr const char* fontcolor = "fontcolor";
inline constexpr const char* fontitalic = "fontitalic";
inline constexpr const char* fontresized = "fontresized";
// ReadFont reads this key only when it is called with withSize set; otherwise the font keeps the
// size it had.
inline constexpr const char* fontsize = "fontsize";
inline constexpr const char* fontsize_min = "fontsize_min";
inline constexpr const char* fontsize_used = "fontsize_used";
inline constexpr const char* fontunderline = "fontunderline";
inline constexpr const char* gridlines_horizontal = "gridlines_horizontal";
inline constexpr const char* gridlines_vertical = "gridlines_vertical";
inline constexpr const char* height_mm = "height_mm";
inline constexpr const char* height_mm_scaled = "height_mm_scaled";
inline constexpr const char* hint = "hint";
inline constexpr const char* left_mm = "left_mm";
inline constexpr const char* leftborder_mm = "leftborder_mm";
inline constexpr const char* leftend_mm = "leftend_mm";
// The spelling is part of the file format. ReadLine looks up exactly these letters, so a change
// here would make the lengths in existing layouts unfindable and every line would be read with
// length 0.
inline constexpr const char* lenght_mm = "lenght_mm";
inline constexpr const char* lines_count = "lines_count";
inline constexpr const char* linespace = "linespace";
inline constexpr const char* locked = "locked";
inline constexpr const char* mod_timestamp = "mod_timestamp";
inline constexpr const char* name = "name";
inline constexpr const char* pagecount = "pagecount";
inline constexpr const char* pageformat = "pageformat";
inline constexpr const char* pageorientation = "pageorientation";
// Decides in PictureFolderOf between the layout's own folder and a subfolder, whose name ends in
// the value of pictfolderext.
inline constexpr const char* pict2folder = "pict2folder";
inline constexpr const char* pictfolderext = "pictfolderext";
// The dot belongs to the key in the file. A C++ name cannot hold one, so the constant has an
// underscore there; the same goes for the transparent and width keys below.
inline constexpr const char* picture_height = "picture.height";
inline constexpr const char* picture_transparent = "picture.transparent";
inline constexpr const char* picture_width = "picture.width";
inline constexpr const char* rightborder_mm = "rightborder_mm";
inline constexpr const char* rotateangle = "rotateangle";
inline constexpr const char* rtfdata = "rtfdata";
inline constexpr const char* scale = "scale";
inline constexpr const char* scalefactor = "scalefactor";
inline constexpr const char* showrectangle = "showrectangle";
inline constexpr const char* straight = "straight";
inline constexpr const char* style = "style";
inline constexpr const char* tag = "tag";
// Used by texts and rectangles. Both readers remove the quotation marks, but a text element is
// read with AsText and a rectangle with AsString.
inline constexpr const char* text = "text";
inline constexpr const char* text_cutted = "text_cutted";
inline constexpr const char* text_missed = "text_missed";
inline constexpr const char* textalign = "textalign";
inline constexpr const char* textheight_mm = "textheight_mm";
inline constexpr const char* textmargin_mm = "textmargin_mm";
inline constexpr const char* textmargintop_mm = "textmargintop_mm";
inline constexpr const char* thickness_px = "thickness_px";
inline constexpr const char* title = "title";
inline constexpr const char* top_mm = "top_mm";
inline constexpr const char* topborder_mm = "topborder_mm";
inline constexpr const char* topend_mm = "topend_mm";
inline constexpr const char* topic = "topic";
inline constexpr const char* type = "type";
inline constexpr const char* value = "value";
inline constexpr const char* version = "version";
inline constexpr const char* verticalalign = "verticalalign";
// Read as text and not as a Boolean, like visible_preview and visible_printing, since the value
// may be a condition that can only be judged later.
inline constexpr const char* visible = "visible";
inline constexpr const char* visible_preview = "visible_preview";
inline constexpr const char* visible_printing = "visible_printing";
inline constexpr const char* width_mm = "width_mm";
inline constexpr const char* width_mm_scaled = "width_mm_scaled";
inline constexpr const char* wraplines = "wraplines";

// ---- defaults a reader takes for a missing key ---------------------------------
inline constexpr const char* kDefaultVersion = "2010.1";
// Also replaces an app entry that is there but empty.
inline constexpr const char* kDefaultApp = "QVReportDesigner";
inline constexpr const char* kDefaultPictureFolderExtension = "Bilder";
inline constexpr const char* kDefaultColor = "000000";
// Kept as text so that it fits into Path unchanged. Where the reader returns text (visible,
// value), the caller receives this "1" itself.
inline constexpr const char* kDefaultTrue = "1";
inline constexpr const char* kDefaultFalse = "0";
inline constexpr int kDefaultOrientation = 2;
inline constexpr int kDefaultPaperFormat = 4;
inline constexpr int kDefaultFontSize = 10;
inline constexpr int kDefaultFontSizeMin = 6;
// CQVRText starts with 1.2, so a text built in code and one read without the key differ in line
// spacing. ReadText writes "1.15" out itself, so the two numbers have to be changed together.
inline constexpr double kDefaultLineSpace = 1.15;
inline constexpr double kDefaultThickness = 1;
inline constexpr double kDefaultScale = 100;
// No real size is negative, so a caller can tell a missing scaled size from a stored 0. ReadImage
// writes the same "-1" out itself.
inline constexpr double kDefaultScaledSize = -1;
inline constexpr int kDefaultLineStyle = 1;
// Goes into the path through fw::Str, so ReadHeader follows a change made here.
inline constexpr int kDefaultBrightness = 100;
inline constexpr const char* kDefaultStraight = "horizontal";
inline constexpr const char* kDefaultAlign = "left";
inline constexpr const char* kDefaultVerticalAlign = "bottom";
inline constexpr const char* kDefaultTextAlign = "center";

}  // namespace kdf
