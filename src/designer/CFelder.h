// CFelder: the catalogue of data fields that layout texts and conditions
// name as placeholders, "[" domain "." field "]". Per domain it keeps a
// list of fields (a CListedValues: name = field name, value = caption,
// variant = usage flags in capitals, text = comment, tag 0), stored in the
// order opposite to the definitions, and answers
// - Liste: the fields offered for a use (a filter text found in the flags,
//   or, for flags beginning with "!", not found; empty flags offer a field
//   for every use), by name and shown caption;
// - Caption: a field's caption;
// - Mapping: which field a reference written with a caption means.
// Domains are looked up in lower case. A new catalogue holds no domain
// (Fields is nil) until someone creates Fields and loads domains with
// LoadDomain from a settings store, one section per domain, one item per
// field: name=caption=flags=comment.
//
// cData solves the two address-selection placeholders inside captions.
#pragma once

#include "fw/Dictionary.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CListedValues;
class CNamedValues;
class CSettings;

class cData : public fw::Object {
 public:
  virtual fw::String Begriff(const fw::String& term);
  // "[adresse.sel.g]" -> "Schule/Geschäft", "[adresse.sel.p]" -> "Privat";
  // the second text plays no part.
  virtual fw::String Solve(const fw::String& text, const fw::String& second);
};

class CFelder : public fw::Object {
 public:
  // The term solver applied to captions (nil: none).
  fw::Ref<cData> Data;

  virtual fw::String Caption(const fw::String& domain, const fw::String& field);
  // Does nothing: the catalogue's definitions are loaded by whoever fills it.
  virtual void Load();
  // Nil when the catalogue holds no list for the domain. An empty filter
  // with both flags false gives the stored list itself (reverse order of
  // definition); otherwise a new list in the order of definition.
  virtual fw::Ref<CNamedValues> Liste(const fw::String& domain, const fw::String& filter, bool prefixDomain,
                                      bool appendComment);
  virtual fw::String Mapping(const fw::String& reference);

  // Creates the dictionary of domains when there is none (for whoever fills
  // the catalogue).
  fw::Dictionary& CreateFields();
  // Loads one domain's section of `store` under `domain` as given; a domain
  // without a section or with an empty one changes nothing.
  void LoadDomain(CSettings& store, const fw::String& domain);

 protected:
  fw::Ref<fw::Dictionary> Fields;

 private:
  fw::Ref<CListedValues> GetListe(const fw::String& domain) const;
  static fw::String GetDomain(const fw::String& domain);
  fw::String Solve(const fw::String& text);
};
