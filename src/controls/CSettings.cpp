#include "controls/CSettings.h"

#include "common/TextConversions.h"
#include "fw/Text.h"

CSettings::CSettings() : eoSections(fw::New<CNamedValues>()) {}

CSettings::~CSettings() = default;

bool CSettings::Decode(const fw::String& path, fw::String& section, fw::String& key, fw::String& def) {
  if (path.IsEmpty()) return false;
  fw::String rest;
  section = fw::Lowercase(SplitAtSeparator(path, rest, "="));
  fw::String after;
  key = fw::Lowercase(SplitAtSeparator(rest, after, "="));
  def = after;
  return true;
}

void CSettings::Init() {
  if (ebInitDone) return;
  ebInitDone = true;
  Item_Init();
}

bool CSettings::Item_Init() { return true; }

void CSettings::Item_Load(const fw::String&, const fw::String&) {}

void CSettings::Item_Save(const fw::String&, const fw::String&, const fw::String&) {}

int CSettings::Item_SaveAll() { return 0; }

bool CSettings::IsWritable() { return false; }

int CSettings::Save() {
  if (!IsWritable()) return -9;
  if (!isModified_) return -8;
  if (!ebInitDone) {
    // Whatever the backing store holds must reach the store before it is
    // rewritten; the loader clears the flag, but the changes made before
    // loading are still unsaved.
    Init();
    isModified_ = true;
  }
  return Item_SaveAll();
}

void CSettings::Clear() {
  eoSections->Clear();
  ebInitDone = false;
}

int CSettings::Section_Count() {
  Init();
  return eoSections->Count();
}

fw::String CSettings::Section_Name(int position) {
  return eoSections->Name(position);
}

fw::Ref<CListedValues> CSettings::Section_Find(const fw::String& name) {
  Init();
  return eoSections->ValueOfName(name).ObjectValue().As<CListedValues>();
}

bool CSettings::Section_Exists(const fw::String& name) { return static_cast<bool>(Section_Find(name)); }

fw::Ref<CListedValues> CSettings::Section_Add(const fw::String& name) {
  auto list = fw::New<CListedValues>();
  eoSections->Append(name, list, true);
  isModified_ = true;
  return list;
}

void CSettings::Section_Delete(const fw::String& name) {
  Init();
  int p = eoSections->PosOfName(name);
  if (p < 0) return;
  eoSections->SetValue(p, fw::Variant());
  eoSections->Delete(p);
  isModified_ = true;
}

void CSettings::Item_Add(const fw::String& section, const fw::String& key, const fw::String& value,
                         bool track) {
  fw::Ref<CListedValues> list = Section_Find(section);
  if (!list) list = Section_Add(section);
  int p = (key.Exact("-") && value.IsEmpty()) ? -1 : list->PosOfName(key);
  if (p < 0) {
    list->Append(key, fw::Variant(value), fw::Variant(), fw::String(), track ? TagAdded : TagUntracked, false);
    if (track) {
      Item_Save(section, key, value);
      isModified_ = true;
    }
    return;
  }
  if (!VariantsDiffer(list->Value(p), fw::Variant(value))) return;
  list->SetValue(p, fw::Variant(value));
  if (track) {
    list->SetTag(p, TagChanged);
    isModified_ = true;
    Item_Save(section, key, value);
  }
}

fw::String CSettings::AsString_ByNames(const fw::String& section, const fw::String& key,
                                       const fw::String& def) {
  fw::Ref<CListedValues> list = Section_Find(section);
  if (!list) list = Section_Add(section);
  int p = list->PosOfName(key);
  if (p >= 0) return list->Value(p).StringValue();
  Item_Load(section, key);
  p = list->PosOfName(key);
  if (p >= 0) return list->Value(p).StringValue();
  list->Append(key, fw::Variant(def), fw::Variant(), fw::String(), TagDefault, true);
  return def;
}

void CSettings::SetAsString_ByNames(const fw::String& section, const fw::String& key,
                                    const fw::String& value) {
  Init();
  Item_Add(section, key, value, true);
}

bool CSettings::Exists_ByNames(const fw::String& section, const fw::String& key) {
  fw::Ref<CListedValues> list = Section_Find(section);
  if (!list) return false;
  if (list->PosOfName(key) >= 0) return true;
  Item_Load(section, key);
  return list->PosOfName(key) >= 0;
}

fw::String CSettings::AsString(const fw::String& path) {
  fw::String section, key, def;
  if (!Decode(path, section, key, def)) return fw::String();
  return AsString_ByNames(section, key, def);
}

void CSettings::SetAsString(const fw::String& path, const fw::String& value) {
  fw::String section, key, def;
  if (!Decode(path, section, key, def)) return;
  SetAsString_ByNames(section, key, value);
}

bool CSettings::Exists(const fw::String& path) {
  fw::String section, key, def;
  if (!Decode(path, section, key, def)) return false;
  return Exists_ByNames(section, key);
}

fw::String CSettings::DefaultValue(const fw::String& path) {
  fw::String section, key, def;
  Decode(path, section, key, def);
  return def;
}

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

bool HasLineBreak(const fw::String& s) { return s.Utf8().find_first_of("\r\n") != std::string::npos; }

}  // namespace

void CSettings::ReadLine(const fw::String& line, fw::String& section) {
  const std::string& raw = line.Utf8();
  std::size_t start = 0;
  while (start < raw.size() && IsBlankOrTab(raw[start])) ++start;
  if (start == raw.size() || raw[start] == ';') return;
  std::string text = raw.substr(start);
  if (text[0] == '[') {
    std::size_t end = text.size();
    while (end > 0 && IsBlankOrTab(text[end - 1])) --end;
    if (end >= 2 && text[end - 1] == ']') {
      section = fw::String(text.substr(1, end - 2));
      return;
    }
  }
  fw::String value;
  fw::String key = SplitAtSeparator(fw::String(text), value, "=");
  Item_Add(section, key, value, true);
}

bool CSettings::WriteLines(std::vector<fw::String>& lines, bool withDefaults, int& items, fw::String* error) {
  items = 0;
  const int count = Section_Count();
  for (int i = 0; i < count; ++i) {
    const fw::String name = Section_Name(i);
    if (HasLineBreak(name)) {
      if (error) *error = "Section name holds a line break: " + fw::ReplaceLineEndings(name, " ");
      return false;
    }
    if (i > 0) lines.emplace_back();
    lines.push_back("[" + name + "]");
    auto list = eoSections->Value(i).ObjectValue().As<CListedValues>();
    if (!list) continue;
    for (int k = 0; k < list->Count(); ++k) {
      if (!withDefaults && list->Tag(k) == TagDefault) continue;
      const fw::String key = list->Name(k);
      const std::string& kb = key.Utf8();
      // Leading blanks are dropped on reading, so look past them.
      const std::size_t first = kb.find_first_not_of(" \t");
      const bool opensLine = first != std::string::npos && (kb[first] == '[' || kb[first] == ';');
      if (kb.find('=') != std::string::npos || HasLineBreak(key) || opensLine) {
        if (error) *error = "Key cannot be written in section [" + name + "]: " + fw::ReplaceLineEndings(key, " ");
        return false;
      }
      lines.push_back(key + "=" + EncodeLineBreaks(list->Value(k).StringValue()));
      ++items;
    }
  }
  return true;
}
