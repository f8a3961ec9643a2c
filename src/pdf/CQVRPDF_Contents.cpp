/*
 * Turns drawing calls into PDF operator text, one finished string per call, and writes the joined
 * result as a stream object. A shape starts with its colours and line width, then its path, then a
 * paint operator: "s" closes and strokes, "b" closes, fills and strokes. The colour memory
 * describes the state at the end of the block list, so a block that changed it has to be appended,
 * and in call order. Encoding and compression wait until the stream is written.
 */
#include "pdf/CQVRPDF_Contents.h"

#include "pdf/CQVRPDF_File.h"

namespace {

// Appends "a b ... op" CR LF; the operator text carries its own blanks.
void Line(std::string& b, std::initializer_list<double> operands, const char* op) {
  bool first = true;
  for (double v : operands) {
    if (!first) b += ' ';
    b += PDF_FormatNumber(v);
    first = false;
  }
  b += op;
  b += "\r\n";
}

// The closed path around a rectangle, starting and ending at (x, y).
void RectPath(std::string& b, float x, float y, float width, float height) {
  // The far corner is rounded once in single precision, so the path lines that share an edge print
  // the same number.
  const float xr = x + width, yt = y + height;
  Line(b, {x, y}, " m ");
  Line(b, {xr, y}, " l ");
  Line(b, {xr, yt}, " l ");
  Line(b, {x, yt}, " l ");
  Line(b, {x, y}, " l");
}

}  // namespace

// The file's AppendBody takes ownership, so a content stream has to be made with new and not
// deleted by its maker.
CQVRPDF_Contents::CQVRPDF_Contents(CQVRPDF_File& file) { file.AppendBody(this); }

CQVRPDF_Contents::~CQVRPDF_Contents() { eaObjects.clear(); }

void CQVRPDF_Contents::PenLine(std::string& b, fw::Color c) {
  std::string t = PDF_ColorOperands(c);
  // Operand texts are compared, not colours: two colours that format alike count as one and the
  // operator is left out.
  if (t == oldPenColor) return;
  b += t;
  b += " RG\r\n";
  oldPenColor = std::move(t);
}

void CQVRPDF_Contents::FillLine(std::string& b, fw::Color c) {
  std::string t = PDF_ColorOperands(c);
  // Text and filled shapes share this memory because PDF paints both with the "rg" colour; a red
  // text followed by a red filled shape writes it once.
  if (t == oldFillColor) return;
  b += t;
  b += " rg\r\n";
  oldFillColor = std::move(t);
}

void CQVRPDF_Contents::WidthLine(std::string& b, float w) {
  b += PDF_FormatNumber(w);
  b += " w 0 j \r\n";
}

std::string CQVRPDF_Contents::ShapeStart(fw::Color pen, const fw::Color* fill, float lineWidth) {
  // State operators have to come before the path, since PDF allows none between path construction
  // and painting. Without a fill, the fill memory stays as it was.
  std::string b;
  PenLine(b, pen);
  if (fill) FillLine(b, *fill);
  WidthLine(b, lineWidth);
  return b;
}

void CQVRPDF_Contents::addLine(float x1, float y1, float x2, float y2, float lineWidth, fw::Color penColor) {
  std::string b = ShapeStart(penColor, nullptr, lineWidth);
  Line(b, {x1, y1}, " m ");
  Line(b, {x2, y2}, " l");
  b += "s\r\n";
  eaObjects.push_back(std::move(b));
}

void CQVRPDF_Contents::addRect(float x, float y, float width, float height, float lineWidth,
                               fw::Color penColor) {
  std::string b = ShapeStart(penColor, nullptr, lineWidth);
  RectPath(b, x, y, width, height);
  b += "s\r\n";
  eaObjects.push_back(std::move(b));
}

void CQVRPDF_Contents::addFilledRect(float x, float y, float width, float height, float lineWidth,
                                     fw::Color penColor, fw::Color fillColor) {
  std::string b = ShapeStart(penColor, &fillColor, lineWidth);
  RectPath(b, x, y, width, height);
  // A negative width or height only reverses the direction of the path; the same area is filled.
  b += "b\r\n";
  eaObjects.push_back(std::move(b));
}

void CQVRPDF_Contents::addText(const fw::String& text, float x, float y, const std::string& fontName,
                               float fontSize, fw::Color textColor, double angle) {
  std::string b = "BT\r\n/";
  b += fontName;
  b += ' ';
  b += PDF_FormatNumber(fontSize);
  b += " Tf\r\n";
  // These are the first four numbers of the text matrix; x and y complete it below. 3.14 turns the
  // text upside down, -1.57 runs the baseline upwards and 1.57 downwards. A more exact pi / 2
  // matches none of them and gives upright text.
  if (angle == 3.14) b += "-1 0 0 -1 ";
  else if (angle == -1.57) b += "0 1 -1 0 ";
  else if (angle == 1.57) b += "0 -1 1 0 ";
  else b += "1 0 0 1 ";
  Line(b, {x, y}, " Tm");
  // Colour operators are allowed inside BT ... ET and outlast ET, so the memory stays right for
  // the next block.
  FillLine(b, textColor);
  b += '(';
  b += PDF_EscapeString(text.Utf8());
  b += ")Tj\r\nET\r\n";
  eaObjects.push_back(std::move(b));
}

void CQVRPDF_Contents::PolygonBlock(const std::vector<float>& points, float lineWidth, fw::Color pen,
                                    const fw::Color* fill) {
  const std::size_t ubound = points.empty() ? 0 : points.size() - 1;
  // Leaves before ShapeStart, which would otherwise record colours that never reach the stream.
  // Two points make 5 elements, upper bound 4, and draw nothing; three points make 7, upper bound
  // 6, and give one "m" and two "l" lines.
  if (ubound <= 4) return;
  std::string b = ShapeStart(pen, fill, lineWidth);
  Line(b, {points[1], points[2]}, " m ");
  // Complete pairs only: a lone x at the end has no y to go with it.
  for (std::size_t i = 3; i + 1 <= ubound; i += 2) Line(b, {points[i], points[i + 1]}, " l ");
  b += fill ? "b\r\n" : "s\r\n";
  eaObjects.push_back(std::move(b));
}

void CQVRPDF_Contents::addPolygon(const std::vector<float>& points, float lineWidth, fw::Color penColor) {
  PolygonBlock(points, lineWidth, penColor, nullptr);
}

void CQVRPDF_Contents::addFilledPolygon(const std::vector<float>& points, float lineWidth,
                                        fw::Color penColor, fw::Color fillColor) {
  PolygonBlock(points, lineWidth, penColor, &fillColor);
}

void CQVRPDF_Contents::OvalBlock(float x, float y, float w, float h, float lineWidth, fw::Color pen,
                                 const fw::Color* fill) {
  std::string b = ShapeStart(pen, fill, lineWidth);
  const double x0 = x, y0 = y;
  const double x1 = static_cast<float>(x + w), y1 = static_cast<float>(y + h);
  const double hw = static_cast<double>(w) / 2, hh = static_cast<double>(h) / 2;
  const double cx = x0 + hw, cy = y0 + hh;
  // Control points lie 0.55 of the half axis from the middle of each side, near the usual value
  // for a quarter ellipse. For x = y = 0, w = 200, h = 100, kx is 55 and ky 27.5; the first curve
  // runs from (0, 50) by (0, 22.5) and (45, 0) to (100, 0).
  const double kx = (hw * 11) / 20, ky = (hh * 11) / 20;
  Line(b, {x0, cy}, " m ");
  Line(b, {x0, cy - ky, cx - kx, y0, cx, y0}, " c ");
  Line(b, {cx + kx, y0, x1, cy - ky, x1, cy}, " c ");
  Line(b, {x1, cy + ky, cx + kx, y1, cx, y1}, " c ");
  Line(b, {cx - kx, y1, x0, cy + ky, x0, cy}, " c ");
  b += fill ? "b\r\n" : "s\r\n";
  eaObjects.push_back(std::move(b));
}

void CQVRPDF_Contents::addOval(float x, float y, float width, float height, float lineWidth,
                               fw::Color penColor) {
  OvalBlock(x, y, width, height, lineWidth, penColor, nullptr);
}

void CQVRPDF_Contents::addFilledOval(float x, float y, float width, float height, float lineWidth,
                                     fw::Color penColor, fw::Color fillColor) {
  OvalBlock(x, y, width, height, lineWidth, penColor, &fillColor);
}

void CQVRPDF_Contents::RoundRectBlock(float x, float y, float w, float h, float aw, float ah,
                                      float lineWidth, fw::Color pen, const fw::Color* fill) {
  std::string b = ShapeStart(pen, fill, lineWidth);
  const double x0 = x, y0 = y;
  const double x1 = static_cast<float>(x + w), y1 = static_cast<float>(y + h);
  // The arc sizes are full diameters, so the radius is half and the control points sit halfway
  // between curve end and corner. With x = y = 0, w = 100, h = 60 and arcs of 20, the first curve
  // runs from (0, 50) by (0, 55) and (5, 60) to (10, 60). Arcs are expected to be no larger than
  // the sides, as nothing limits them.
  const double rx = static_cast<double>(aw) / 2, ry = static_cast<double>(ah) / 2;
  const double qx = static_cast<double>(aw) / 4, qy = static_cast<double>(ah) / 4;
  Line(b, {x0, y1 - ry}, " m ");
  Line(b, {x0, y1 - qy, x0 + qx, y1, x0 + rx, y1}, " c ");
  Line(b, {x1 - rx, y1}, " l ");
  Line(b, {x1 - qx, y1, x1, y1 - qy, x1, y1 - ry}, " c ");
  Line(b, {x1, y0 + ry}, " l ");
  Line(b, {x1, y0 + qy, x1 - qx, y0, x1 - rx, y0}, " c ");
  Line(b, {x0 + rx, y0}, " l ");
  Line(b, {x0 + qx, y0, x0, y0 + qy, x0, y0 + ry}, " c ");
  Line(b, {x0, y1 - ry}, " l");
  b += fill ? "b\r\n" : "s\r\n";
  eaObjects.push_back(std::move(b));
}

void CQVRPDF_Contents::addRoundRect(float x, float y, float width, float height, float arcWidth,
                                    float arcHeight, float lineWidth, fw::Color penColor) {
  RoundRectBlock(x, y, width, height, arcWidth, arcHeight, lineWidth, penColor, nullptr);
}

void CQVRPDF_Contents::addFilledRoundRect(float x, float y, float width, float height, float arcWidth,
                                          float arcHeight, float lineWidth, fw::Color penColor,
                                          fw::Color fillColor) {
  RoundRectBlock(x, y, width, height, arcWidth, arcHeight, lineWidth, penColor, &fillColor);
}

void CQVRPDF_Contents::addImage(const std::string& imageName, float x, float y, float width, float height) {
  // PDF draws an image in a unit square; the matrix stretches it to width by height with its lower
  // left corner at (x, y). The q ... Q pair keeps that scaling from the blocks that follow.
  std::string b = "q\r\n";
  b += PDF_FormatNumber(width) + " 0 0 " + PDF_FormatNumber(height) + " " + PDF_FormatNumber(x) + " " +
       PDF_FormatNumber(y) + " cm\r\n";
  b += "/" + imageName + " Do\r\nQ\r\n";
  eaObjects.push_back(std::move(b));
}

// Colours set here bypass the memory, so such text should restore them, for instance with q ... Q.
void CQVRPDF_Contents::addRawData(const std::string& rawText) { eaObjects.push_back(rawText); }

fw::Bytes CQVRPDF_Contents::compileContentsStream() const {
  std::size_t total = 0;
  // Block 0 is an empty placeholder, so joining starts at 1; a list already emptied gives an empty
  // text.
  for (std::size_t i = 1; i < eaObjects.size(); ++i) total += eaObjects[i].size();
  std::string all;
  all.reserve(total);
  for (std::size_t i = 1; i < eaObjects.size(); ++i) all += eaObjects[i];
  return PDF_Encode(all);
}

void CQVRPDF_Contents::Event_getData(PdfOutput& stream) {
  fw::Bytes data = compileContentsStream();
  fw::Bytes z;
  if (PDF_CompressContents) z = PDF_Deflate(data);
  std::string out;
  // Length has to count the bytes really written, so it is taken after encoding and compression;
  // the line end before endstream isn't part of it.
  const fw::Bytes& body = z.empty() ? data : z;
  if (!z.empty())
    out = "<< /Length " + PDF_Int(static_cast<long long>(z.size())) + "/Filter /FlateDecode  >>";
  else
    out = "<< /Length " + PDF_Int(static_cast<long long>(data.size())) + "  >>";
  out += " stream\r\n";
  out.reserve(out.size() + body.size() + 16);
  out += body;
  out += "\r\nendstream\r\n";
  stream.Write(out);
}

void CQVRPDF_Contents::Event_freeObject() { eaObjects.clear(); }
