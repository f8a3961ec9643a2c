/*
 * Finds font files and reads their raw tables, metrics and character widths. Fontconfig turns a
 * family and style into a file, or the font folders are searched for a file name; FreeType then
 * opens that file for one call and closes it again. The FreeType readers hold gFtMutex from before
 * the face is opened until after it is closed. Failures show as null, empty bytes, zero widths or
 * metrics without ok set, not as errors.
 */
#include "fw/FontTables.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "fw/Encoding.h"
#include "fw/FolderItem.h"
#include "fw/SpecialFolder.h"

namespace fw {

namespace {

// FreeType's library object is not thread-safe; one lock serialises all use.
std::mutex gFtMutex;

FT_Library Library() {
  // Set up once, on first use; a failed start is remembered as null, and then no face opens.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// An open face, closed on scope exit. Callers hold gFtMutex.
struct Face {
  // Stays null when the library or the file cannot be opened, so callers test it before use.
  FT_Face f = nullptr;
  explicit Face(const String& path) {
    if (FT_Library lib = Library())
      if (FT_New_Face(lib, path.c_str(), 0, &f) != 0) f = nullptr;
  }
  ~Face() {
    if (f) FT_Done_Face(f);
  }
  // A copy would close the same face twice.
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
};

// Scales font units to thousandths of the em, rounded to nearest: 1434 units in a 2048-unit em
// give 700.
int To1000(FT_Face f, long v) {
  if (!f || f->units_per_EM == 0) return 0;
  return static_cast<int>(std::lround(static_cast<double>(v) * 1000.0 / f->units_per_EM));
}

}  // namespace

// Fontconfig answers with its closest match, so a family that is not installed can still yield the
// file of another font.
Ref<FolderItem> FontTables::FontFile(const String& family, bool bold, bool italic) {
  static std::mutex fcMutex;
  std::lock_guard<std::mutex> lock(fcMutex);
  if (!FcInit()) return nullptr;
  FcPattern* pat = FcPatternCreate();
  if (!pat) return nullptr;
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  // The configuration's substitutions and then the defaults must be in the pattern before
  // FcFontMatch compares it.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!match) return nullptr;
  Ref<FolderItem> item;
  FcChar8* file = nullptr;
  // The file string belongs to match, so it is used before match is destroyed.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
    item = New<FolderItem>(String(reinterpret_cast<const char*>(file)));
  FcPatternDestroy(match);
  return item;
}

Ref<FolderItem> FontTables::InstalledFontFile(const String& fileName) {
  const std::string& name = fileName.Utf8();
  // Only a bare file name can equal the last path component compared below, so anything with a
  // slash is refused at once.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return nullptr;
  namespace fs = std::filesystem;
  // Order matters: the first folder with a hit wins, so the user's own fonts come before the
  // system's.
  std::vector<fs::path> folders;
  if (Ref<FolderItem> user = SpecialFolder::Fonts()) folders.emplace_back(user->PosixPath());
  if (Ref<FolderItem> home = SpecialFolder::UserHome()) folders.emplace_back(fs::path(home->PosixPath()) / ".fonts");
  folders.emplace_back("/usr/local/share/fonts");
  folders.emplace_back("/usr/share/fonts");
  for (const fs::path& folder : folders) {
    std::vector<fs::path> exact, folded;
    // A missing or unreadable folder ends its own scan through ec without throwing; the matches
    // gathered up to then still count.
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      std::error_code fileEc;
      if (!it->is_regular_file(fileEc)) continue;
      const std::string found = it->path().filename().string();
      if (found == name)
        exact.push_back(it->path());
      else if (String::FromBytes(found) == fileName)
        folded.push_back(it->path());
    }
    // A byte-for-byte match beats one that is only equal as a String. Sorting makes the choice
    // independent of the order in which the directory is read.
    std::vector<fs::path>& best = exact.empty() ? folded : exact;
    if (best.empty()) continue;
    std::sort(best.begin(), best.end());
    return New<FolderItem>(String::FromBytes(best.front().string()));
  }
  return nullptr;
}

Bytes FontTables::Table(const String& fontFile, const String& tag) {
  const std::string& t = tag.Utf8();
  if (t.size() != 4) return {};
  std::lock_guard<std::mutex> lock(gFtMutex);
  Face face(fontFile);
  if (!face.f || !FT_IS_SFNT(face.f)) return {};
  FT_ULong tg = FT_MAKE_TAG(t[0], t[1], t[2], t[3]);
  FT_ULong len = 0;
  // With no buffer and a length of 0 FreeType only reports the table's size; the second call fills
  // the buffer.
  if (FT_Load_Sfnt_Table(face.f, tg, 0, nullptr, &len) != 0 || len == 0) return {};
  Bytes out(len, '\0');
  if (FT_Load_Sfnt_Table(face.f, tg, 0, reinterpret_cast<FT_Byte*>(out.data()), &len) != 0) return {};
  return out;
}

// FontFile has released its own lock before the other overload takes gFtMutex, so the two are not
// held together.
Bytes FontTables::Table(const String& family, bool bold, bool italic, const String& tag) {
  Ref<FolderItem> file = FontFile(family, bold, italic);
  if (!file) return {};
  return Table(file->AbsolutePath(), tag);
}

FontTables::Metrics FontTables::FontMetrics(const String& fontFile) {
  Metrics m;
  std::lock_guard<std::mutex> lock(gFtMutex);
  Face face(fontFile);
  FT_Face f = face.f;
  if (!f || f->units_per_EM == 0) return m;
  m.ok = true;
  m.unitsPerEm = f->units_per_EM;
  m.ascent = To1000(f, f->ascender);
  m.descent = To1000(f, f->descender);
  // The descender is normally negative, so adding it subtracts the depth: height 2500, ascender
  // 1900 and descender -500 leave a gap of 100 units.
  m.lineGap = To1000(f, f->height - f->ascender + f->descender);
  m.bbox = {To1000(f, f->bbox.xMin), To1000(f, f->bbox.yMin), To1000(f, f->bbox.xMax),
            To1000(f, f->bbox.yMax)};
  m.maxWidth = To1000(f, f->max_advance_width);
  m.fixedPitch = FT_IS_FIXED_WIDTH(f);
  m.italic = (f->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  m.bold = (f->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  if (f->family_name) m.familyName = String::FromBytes(f->family_name);
  if (const char* ps = FT_Get_Postscript_Name(f)) m.postScriptName = String::FromBytes(ps);
  // The angle is 16.16 fixed point: -786432 becomes -12 degrees.
  if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(f, FT_SFNT_POST)))
    m.italicAngle = static_cast<double>(post->italicAngle) / 65536.0;
  // FreeType marks an absent OS/2 table with version 0xFFFF.
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
    m.weight = os2->usWeightClass;
    m.avgWidth = To1000(f, os2->xAvgCharWidth);
    // These two heights exist only from version 2 of the table on.
    if (os2->version >= 2) {
      m.capHeight = To1000(f, os2->sCapHeight);
      m.xHeight = To1000(f, os2->sxHeight);
    }
    // Family class 1-7 and 10 are serif designs in the IBM classification.
    int cls = (os2->sFamilyClass >> 8) & 0xFF;
    m.serif = (cls >= 1 && cls <= 7) || cls == 10;
  }
  // The usual estimate of the vertical stem from the weight class.
  m.stemV = 10 + static_cast<int>(std::lround(220.0 * (m.weight - 50) / 900.0 * 0.5));
  return m;
}

std::array<int, 256> FontTables::Widths(const String& fontFile) {
  // Starts as zeros, which remain for an unopened file or a glyph that fails to load.
  std::array<int, 256> w{};
  std::lock_guard<std::mutex> lock(gFtMutex);
  Face face(fontFile);
  FT_Face f = face.f;
  if (!f) return w;
  for (int code = 0; code < 256; ++code) {
    String ch = Encodings::WindowsANSI.Decode(std::string(1, static_cast<char>(code)));
    const std::string& u = ch.Utf8();
    // The one code point the byte stands for.
    char32_t cp = 0;
    unsigned char c0 = static_cast<unsigned char>(u.empty() ? 0 : u[0]);
    // Decodes UTF-8 of up to three bytes, enough for the characters of a Windows code page: E2 82
    // AC gives 0x20AC.
    if (c0 < 0x80) cp = c0;
    else if ((c0 & 0xE0) == 0xC0 && u.size() >= 2) cp = ((c0 & 0x1F) << 6) | (u[1] & 0x3F);
    else if ((c0 & 0xF0) == 0xE0 && u.size() >= 3)
      cp = ((c0 & 0x0F) << 12) | ((u[1] & 0x3F) << 6) | (u[2] & 0x3F);
    // A character the font lacks maps to glyph 0, so its entry is the width of the missing-glyph
    // shape.
    FT_UInt glyph = FT_Get_Char_Index(f, cp);
    // Without scaling the advance stays in font units, which To1000 expects, and no size has to be
    // set on the face.
    if (FT_Load_Glyph(f, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_IGNORE_TRANSFORM) == 0)
      w[static_cast<std::size_t>(code)] = To1000(f, f->glyph->advance.x);
  }
  return w;
}

}  // namespace fw
