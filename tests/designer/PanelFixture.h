// The fixture of the element panels' tests: a window holding one design
// surface, a new layout saved once to a temporary file (so that saving again
// clears the modified state), and an element shown in its panel in a
// measuring unit with the layout unmodified.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "designer/cntBuilder.h"
#include "fw/FormBuilder.h"
#include "fw/Text.h"
#include "fw/TextEdit.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "reports/ReportFileTypes.h"
#include "reports/ReportObjects.h"
#include "NewLayoutAnswer.h"

namespace designer_test {

class SurfaceHost : public fw::Window {
 public:
  SurfaceHost() {
    SetWidth(900);
    SetHeight(700);
    static const fw::ControlSpec kControls[] = {
        {"surface", -1, "cntBuilder", nullptr, 0, 0, 0, 900, 700, "LTRB", -1, nullptr, {}},
    };
    fw::BuildForm(*this, kControls);
  }
  cntBuilder& S() const { return Get<cntBuilder>("surface"); }
};

class PanelFixture : public ::testing::Test {
 protected:
  // `stem` names the temporary layout file.
  explicit PanelFixture(const char* stem) : stem_(stem) {}

  void SetUp() override {
    fw::testing::Enable();
    InitReportFileTypes();
    host = fw::New<SurfaceHost>();
    host->Show();
    fw::testing::ProcessEvents();
    path = (std::filesystem::temp_directory_path() / (stem_ + "_" + std::to_string(::getpid()) + ".kdf")).string();
  }
  void TearDown() override {
    if (!host->IsClosed()) {
      if (S().Report_Current() && S().Report_IsModified()) fw::testing::Expect::Message({}).Answer("Nein");
      S().Report_Close(true);
      host->Close();
    }
    fw::testing::ProcessEvents();
    EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
    fw::testing::Expect::ClearDialogs();
    std::filesystem::remove(path);
  }

  cntBuilder& S() const { return host->S(); }

  // A new layout with `elements` on its page 1, saved once.
  void NewLayout(std::initializer_list<fw::Ref<fw::Object>> elements) {
    support::AnswerNewLayout();
    S().Report_New();
    // The settings dialog has closed: the window takes the focus again.
    host->SetFocus();
    fw::testing::ProcessEvents();
    report = S().Report_Current();
    for (const fw::Ref<fw::Object>& e : elements) report->Page_Get(1)->AddElement(e);
    S().loadPages();
    S().Report_Modified();
    fw::testing::Expect::SaveFile(fw::String(path));
    ASSERT_EQ(S().Report_Save(false), 1);
  }

  // `e` shown in its panel `className` in `unit`, the layout unmodified.
  template <class Panel>
  Panel& ShowPanel(const fw::Ref<fw::Object>& e, const char* className, std::int32_t unit) {
    S().SetMeasuringUnit(unit);
    S().Property_Load_Element(fw::Variant(e));
    auto* p = dynamic_cast<Panel*>(S().getEmbededControl(className));
    EXPECT_NE(p, nullptr);
    Unmodify();
    return *p;
  }
  void Unmodify() {
    S().Report_Save(false);
    ASSERT_FALSE(S().Report_IsModified());
  }

  static std::string T(const fw::String& s) { return s.Utf8(); }
  // Types `value` into a number or text field and confirms it with Return.
  static void Enter(fw::RectControl& field, const char* value) {
    field.SetFocus();
    dynamic_cast<fw::TextEdit&>(field).SelectAll();
    fw::testing::Sim::Type(field, value);
    fw::testing::Sim::Key(field, "\r");
  }

  fw::Ref<SurfaceHost> host;
  fw::Ref<CQVRReport> report;
  std::string path;

 private:
  std::string stem_;
};

}  // namespace designer_test
