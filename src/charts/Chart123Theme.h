// Chart123Theme: the theme document of a chart - named styles, each a list
// of named properties - from which the chart copies each data row's look.
//
// Document: <theme name="..."> holding <style name="..."> elements (a style
// may hold styles: reading applies the outer style first), each holding
// <property name="FillColor">&hFFD1E8F9</property> elements appended in the
// order set (a property set twice is written twice; the later one wins).
// Value texts: Int32 in decimal, String as is, Boolean "True"/"False",
// Color "&h" and eight hex digits AARRGGBB (alpha 00 = opaque; "#RRGGBB"
// and decimal are read too), an object as empty text. A text that does not
// fit its property's type reads as 0 / False / black.
//
// Styles are found by walking the document and comparing the "name"
// attribute exactly; element and property names are compared without regard
// to case. A look-up by name that finds nothing takes the fallback styles
// (those with a "FillColor", in document order) in turn; putting a new
// document in place (CreateTheme, LoadThemeXML) starts that list and its
// count afresh.
//
// LoadThemeXML(file) reads with DTDs and external entities off and a size
// bound; a file that does not parse is reported (false, LastError) and the
// theme document in place stays.
#pragma once

#include "charts/ChartStyle.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"
#include "fw/Xml.h"

#include <vector>

class Chart123;

class Chart123Theme : public fw::Object {
 public:
  static constexpr int kLastPropertyIndex = 20;

  fw::Ref<fw::XmlDocument> domTheme;
  fw::String ThemeName;
  Chart123* ChartObject = nullptr;

  virtual fw::XmlNode CreateStyle(const fw::String& name, const fw::XmlNode& parent);
  virtual void SetProperty(const fw::XmlNode& style, const fw::String& name, const fw::Variant& value);
  virtual fw::Ref<fw::XmlDocument> CreateTheme(const fw::String& name);
  virtual void SetThemeStyle(const fw::XmlNode& style, const fw::Ref<ThemeStyle>& record);
  virtual void SetDefaultTheme();
  virtual void SetProperty(const fw::XmlNode& style, int index, const fw::Variant& value);
  virtual void SetBlueTheme();
  virtual void GetProperty(const fw::XmlNode&, int) {}
  virtual void GetProperty(const fw::XmlNode&, const fw::String&) {}
  virtual fw::XmlNode GetStyle(const fw::String& name) const;
  virtual void SetThemeStyle(const fw::String& name, const fw::Ref<ThemeStyle>& record);
  virtual void SetPropertyInteger(int, const fw::XmlNode&) {}
  virtual void LoadThemeXML(const fw::Ref<fw::XmlDocument>& document);
  virtual void SaveTheme() {}
  // False (LastError set, the document in place kept) when the file cannot
  // be read or is refused.
  virtual bool LoadThemeXML(const fw::String& file);
  virtual void ApplyTheme() {}
  virtual void SetBlueTheme1() { SetBlueTheme(); }

  static fw::String GetPropertyName(int index);
  const fw::String& LastError() const { return lastError_; }
  int StyleNotFoundCount() const { return styleNotFoundCount_; }
  // The text a value is written as.
  static fw::String ValueText(const fw::Variant& value);

 private:
  void NewDocument(const fw::Ref<fw::XmlDocument>& doc);
  fw::XmlNode FindStyle(const fw::String& name) const;
  fw::XmlNode Root() const;

  int styleNotFoundCount_ = 0;
  bool fallbackGathered_ = false;
  std::vector<fw::XmlNode> fallback_;
  fw::String lastError_;
};
