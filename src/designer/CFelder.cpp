/*
 * Turns settings sections into lists of fields by domain and answers questions about them.
 * LoadDomain writes a list into Fields; Liste, Caption and Mapping reach it through GetListe, so a
 * domain must be loaded before they can find it. Placeholders in captions stay unsolved in the
 * stored lists and are solved through Data when a caption is handed out.
 */
#include "designer/CFelder.h"

#include "common/TextUtilities.h"
#include "controls/CListedValues.h"
#include "controls/CSettings.h"
#include "fw/Text.h"

namespace {

// The text in lower case without blanks and hyphens: how captions compare.
fw::String Squeezed(const fw::String& text) {
  return fw::ReplaceAll(fw::ReplaceAll(fw::Lowercase(text), " ", ""), "-", "");
}

}  // namespace

// ---- cData -------------------------------------------------------------------

fw::String cData::Begriff(const fw::String& term) { return term; }

fw::String cData::Solve(const fw::String& text, const fw::String&) {
  fw::String s = fw::ReplaceAll(text, "[adresse.sel.g]", "Schule/Geschäft");
  return fw::ReplaceAll(s, "[adresse.sel.p]", "Privat");
}

// ---- CFelder -----------------------------------------------------------------

fw::String CFelder::GetDomain(const fw::String& domain) { return fw::Lowercase(domain); }

fw::Ref<CListedValues> CFelder::GetListe(const fw::String& domain) const {
  // Fields stays nil until CreateFields runs, so a lookup in a new catalogue ends here.
  if (!Fields) return nullptr;
  const fw::Variant v = Fields->Lookup(domain, fw::Variant());
  return v.ObjectValue().As<CListedValues>();
}

fw::String CFelder::Solve(const fw::String& text) {
  if (Data) return Data->Solve(text, fw::String());
  return text;
}

void CFelder::Load() {}

fw::Dictionary& CFelder::CreateFields() {
  if (!Fields) Fields = fw::New<fw::Dictionary>();
  return *Fields;
}

// The key is stored as given, while the lookups use the lower-case domain, so pass it in lower
// case.
void CFelder::LoadDomain(CSettings& store, const fw::String& domain) {
  fw::Ref<CListedValues> section = store.Section_Find(domain);
  if (!section) return;
  auto list = fw::New<CListedValues>();
  // Walking backwards stores the last definition first; Liste and Mapping walk backwards again and
  // so meet the fields in the order of definition.
  for (int i = section->Last(); i >= 0; --i) {
    const fw::String name = section->Name(i);
    fw::String rest = section->Value(i).StringValue();
    // Each cut takes the front part off the text it is given: "Nachname=ab=intern" gives the
    // caption "Nachname", then the flags "AB", and leaves the comment "intern".
    fw::String caption = CutAtSeparator(rest, "=");
    if (caption.IsEmpty()) caption = name;
    fw::String comment = rest;
    const fw::String flags = fw::Uppercase(CutAtSeparator(comment, "="));
    list->Append(name, caption, flags, comment, 0, false);
  }
  if (list->Count() > 0) CreateFields().SetValue(domain, fw::Variant(list));
}

fw::Ref<CNamedValues> CFelder::Liste(const fw::String& domain, const fw::String& filter, bool prefixDomain,
                                     bool appendComment) {
  const fw::String lower = GetDomain(domain);
  fw::Ref<CListedValues> list = GetListe(lower);
  if (!list) return nullptr;
  // The caller shares this list with the catalogue, and its captions are still unsolved.
  if (filter.IsEmpty() && !prefixDomain && !appendComment) return list;
  auto result = fw::New<CNamedValues>();
  for (int i = list->Last(); i >= 0; --i) {
    const fw::String flags = list->Variant(i).StringValue();
    if (!filter.IsEmpty() && !flags.IsEmpty()) {
      const bool found = fw::InStr(flags, filter) > 0;
      // With the filter "A", a field flagged "AB" is kept and one flagged "!AB" is skipped; with
      // "C" it is the other way round.
      if (fw::StartsWith(flags, "!") ? found : !found) continue;
    }
    fw::String name = list->Name(i);
    if (prefixDomain) name = lower + "." + name;
    fw::String caption = list->Value(i).StringValue();
    if (fw::InStr(caption, "[") == 0) {
      if (Data) caption = Data->Begriff(caption);
    } else {
      caption = Solve(caption);
    }
    const fw::String comment = list->Text(i);
    if (appendComment && !comment.IsEmpty()) {
      // A comment that brings its own parenthesis gets no second pair: "intern" and "(intern)"
      // both end as "(intern)".
      if (fw::StartsWith(comment, "("))
        caption = caption + "  " + comment;
      else
        caption = caption + "  (" + comment + ")";
    }
    result->Append(name, caption, false);
  }
  return result;
}

fw::String CFelder::Caption(const fw::String& domain, const fw::String& field) {
  fw::Ref<CListedValues> list = GetListe(GetDomain(domain));
  if (!list) return fw::String();
  fw::String caption = list->ValueOfName(field).StringValue();
  if (fw::InStr(caption, "[") > 0) caption = Solve(caption);
  return caption;
}

// "Person.Nach-Name" is lowered to "person.nach-name". If no field is called "nach-name", the
// squeezed "nachname" matches the caption "Nachname", and the domain with that field's name is
// returned. Without a match the trimmed, lower-case reference comes back.
fw::String CFelder::Mapping(const fw::String& reference) {
  const fw::String ref = fw::Trim(fw::Lowercase(reference));
  if (ref.IsEmpty()) return ref;
  fw::String field = ref;
  const fw::String domain = CutAtSeparator(field, ".");
  fw::Ref<CListedValues> list = GetListe(GetDomain(domain));
  if (!list) return ref;
  if (list->PosOfName(field) >= 0) return ref;
  const fw::String wanted = Squeezed(field);
  // Of several captions that squeeze to the same text, the field defined first wins.
  for (int i = list->Last(); i >= 0; --i) {
    if (Squeezed(list->Value(i).StringValue()).Exact(wanted) && !list->Name(i).IsEmpty())
      return domain + "." + list->Name(i);
  }
  return ref;
}
