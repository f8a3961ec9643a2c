// Export filters for the report tests: they keep every onData and onText
// call (in order) with what the element held at the moment of the call, and
// the document and page calls of a report's export walk ("beginDoc",
// "beginPage:<n>", "endPage", "endDoc" in Sequence). Pages are taken as
// `acceptPage` says (all of them unless it is set). RecordingReceiver keeps
// the progress messages.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "reports/CQVRPDF_ExportFilter.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"
#include "runtime/infMessageReceiver.h"

namespace support {

struct ExportCall {
  std::string what;  // "data" or "text"
  std::string kind;  // the element's kind name
  fw::Object* element = nullptr;
  std::string text;
  double x = 0, y = 0, angle = 0;
  int fontSize = 0;
  int dpi = 0;  // the measuring resolution during the call
  // A line's end point, an image's picture size and scale during the call.
  double endX = 0, endY = 0;
  int pictureWidth = 0, pictureHeight = 0;
  double scale = 0;
};

template <class Base>
class Recording : public Base {
 public:
  std::vector<ExportCall> calls;
  // Called at every onData before it is recorded (a test may throw here).
  std::function<void(fw::Object*)> onDataHook;
  // Which pages (counted from 1 as offered) the filter takes; nil: all.
  std::function<bool(int)> acceptPage;
  int pagesOffered = 0;

  void onBeginDoc() override {
    Mark("beginDoc");
    Base::onBeginDoc();
  }
  void onEndDoc() override {
    Mark("endDoc");
    Base::onEndDoc();
  }
  bool onBeginPage(CQVRPage* page) override {
    ++pagesOffered;
    Mark("beginPage:" + std::to_string(pagesOffered));
    const bool take = acceptPage ? acceptPage(pagesOffered) : true;
    const bool base = Base::onBeginPage(page);
    return std::is_same_v<Base, CQVRExport_Filter> ? take : (take && base);
  }
  void onEndPage() override {
    Mark("endPage");
    Base::onEndPage();
  }
  void Mark(const std::string& what) {
    ExportCall c;
    c.what = what;
    c.dpi = modPrintingGlobals::Resolution_DPI();
    calls.push_back(c);
  }

  void onData(fw::Object* data, double x, double y) override {
    if (onDataHook) onDataHook(data);
    ExportCall c;
    c.what = "data";
    c.kind = modPrintingGlobals::ElementTypeName(data).Utf8();
    c.element = data;
    c.x = x;
    c.y = y;
    c.dpi = modPrintingGlobals::Resolution_DPI();
    if (auto* l = dynamic_cast<CQVRLine*>(data)) {
      c.endX = l->LeftEnd_Pixel;
      c.endY = l->TopEnd_Pixel;
    }
    if (auto* i = dynamic_cast<CQVRImage*>(data)) {
      if (i->Picture) {
        c.pictureWidth = i->Picture->Width();
        c.pictureHeight = i->Picture->Height();
      }
      c.scale = i->ScaleFactor;
    }
    calls.push_back(c);
    Base::onData(data, x, y);
  }
  void onText(CQVRPrintElement* e, const fw::String& text, double x, double y, CQVRFont* font,
              double angle) override {
    ExportCall c;
    c.what = "text";
    c.kind = modPrintingGlobals::ElementTypeName(e).Utf8();
    c.element = e;
    c.text = text.Utf8();
    c.x = x;
    c.y = y;
    c.angle = angle;
    c.fontSize = font ? font->FontSize : 0;
    c.dpi = modPrintingGlobals::Resolution_DPI();
    calls.push_back(c);
  }
  // "data:Line", "text:Text:abc" ... in order.
  std::vector<std::string> Sequence() const {
    std::vector<std::string> out;
    for (const ExportCall& c : calls) {
      if (c.what != "data" && c.what != "text")
        out.push_back(c.what);
      else
        out.push_back(c.what + ":" + c.kind + (c.what == "text" ? ":" + c.text : std::string()));
    }
    return out;
  }
};

using RecordingFilter = Recording<CQVRExport_Filter>;

// Progress messages as "start:<text>:<max>", "value:<n>", "end".
class RecordingReceiver : public infMessageReceiver {
 public:
  std::vector<std::string> messages;
  void Progress_Start(const fw::String& caption, int32_t total) override {
    messages.push_back("start:" + caption.Utf8() + ":" + std::to_string(total));
  }
  void Progress_Position(int32_t position) override { messages.push_back("value:" + std::to_string(position)); }
  void Progress_End() override { messages.push_back("end"); }
};

// The PDF filter's dispatch, with its frame drawing recorded.
class RecordingPdfFilter : public Recording<CQVRPDF_ExportFilter> {
 public:
  int rectanglesDrawn = 0;
  void DrawRectangle(CQVRRectangle&, double, double) override { ++rectanglesDrawn; }
};

}  // namespace support
