/*
 * Stores the settings of an open, save or folder dialog and turns them into one modal QFileDialog
 * run. The setters only write to the Impl, and Show reads it when the dialog is run, so a setting
 * must be made before ShowModal or ShowModalWithin. Filter names are looked up in a process-wide
 * table of file types, also at show time, so a type may be registered after SetFilter. In test
 * mode the settings go to the test seam instead and no Qt dialog is made.
 */
#include "fw/FolderItemDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <vector>
#include <map>

#include "fw/FileType.h"
#include "fw/FolderItem.h"
#include "ui/Control_p.h"
#include "ui/DialogSeam_p.h"

namespace fw {

struct FolderItemDialog::Impl {
  // Show skips an empty prompt, suggestion, suffix or caption and a null folder, which leaves Qt's
  // default in place.
  Kind kind = Kind::Open;
  String title, prompt, suggested, filter, actionCaption, cancelCaption, suffix;
  Ref<FolderItem> folder;
};

namespace {

// Built on first use, so a type can be registered during static initialization too.
std::map<String, Ref<FileType>>& Types() {
  static std::map<String, Ref<FileType>> types;
  return types;
}

// Qt name filters for a filter text ("PDF;Pictures;" or "*.pdf").
QStringList NameFilters(const String& filter) {
  // With "Pictures" registered for png and jpg, "Pictures;.txt;" gives "Pictures (*.png *.jpg)"
  // and "*.txt". A name nobody registered is still offered, but matches every file.
  QStringList out;
  for (const QString& raw : detail::ToQ(filter).split(u';', Qt::SkipEmptyParts)) {
    const QString e = raw.trimmed();
    if (e.isEmpty()) continue;
    // Tested first, so a ready pattern reaches Qt unchanged.
    if (e.contains(u'*')) {
      out << e;
    } else if (e.startsWith(u'.')) {
      out << QStringLiteral("*") + e;
    } else if (auto it = Types().find(detail::FromQ(e)); it != Types().end()) {
      QStringList pats;
      // Extensions are listed without their dot; a lone "*" must not become "*.*", which asks for
      // a dot in the name.
      for (const String& x : it->second->ExtensionList())
        pats << (x == "*" ? QStringLiteral("*") : QStringLiteral("*.") + detail::ToQ(x));
      out << e + QStringLiteral(" (") + (pats.isEmpty() ? QStringLiteral("*") : pats.join(u' ')) + u')';
    } else {
      out << e + QStringLiteral(" (*)");
    }
  }
  return out;
}

}  // namespace

namespace detail {

// Rebuilds the dialog's own grid, so it relies on Qt's widget dialog rather than a native one.
void PutPromptAbove(QFileDialog& dialog, const String& prompt) {
  if (prompt.IsEmpty()) return;
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  auto* label = new QLabel(ToQ(prompt), &dialog);
  label->setObjectName(QStringLiteral("promptLabel"));
  label->setWordWrap(true);
  // Without a grid the prompt replaces the file name caption. The label is already a child of the
  // dialog and would show up unplaced if it were kept.
  if (!grid) {
    dialog.setLabelText(QFileDialog::FileName, ToQ(prompt));
    delete label;
    return;
  }
  // Every item one row down, the prompt across the first.
  struct Placed {
    QLayoutItem* item;
    int row, column, rows, columns;
  };
  std::vector<Placed> items;
  const int columns = std::max(1, grid->columnCount());
  // takeAt closes the gap, so index 0 is the next item each time. Its position has to be read
  // before it is taken out.
  while (grid->count() > 0) {
    Placed p{nullptr, 0, 0, 1, 1};
    grid->getItemPosition(0, &p.row, &p.column, &p.rows, &p.columns);
    p.item = grid->takeAt(0);
    items.push_back(p);
  }
  grid->addWidget(label, 0, 0, 1, columns);
  // The grid owns the items again from here. The alignment is passed along because addItem would
  // otherwise reset it.
  for (const Placed& p : items) grid->addItem(p.item, p.row + 1, p.column, p.rows, p.columns, p.item->alignment());
}

}  // namespace detail

FolderItemDialog::FolderItemDialog(Kind kind) : d(std::make_unique<Impl>()) { d->kind = kind; }
// Defined here because unique_ptr needs the complete Impl to delete it.
FolderItemDialog::~FolderItemDialog() = default;

FolderItemDialog::Kind FolderItemDialog::DialogKind() const { return d->kind; }
String FolderItemDialog::Title() const { return d->title; }
void FolderItemDialog::SetTitle(const String& t) { d->title = t; }
String FolderItemDialog::PromptText() const { return d->prompt; }
void FolderItemDialog::SetPromptText(const String& t) { d->prompt = t; }
Ref<FolderItem> FolderItemDialog::InitialDirectory() const { return d->folder; }
void FolderItemDialog::SetInitialDirectory(const Ref<FolderItem>& folder) { d->folder = folder; }
String FolderItemDialog::SuggestedFileName() const { return d->suggested; }
void FolderItemDialog::SetSuggestedFileName(const String& name) { d->suggested = name; }
String FolderItemDialog::Filter() const { return d->filter; }
void FolderItemDialog::SetFilter(const String& filter) { d->filter = filter; }
String FolderItemDialog::DefaultSuffix() const { return d->suffix; }
void FolderItemDialog::SetDefaultSuffix(const String& extension) { d->suffix = extension; }
String FolderItemDialog::ActionButtonCaption() const { return d->actionCaption; }
void FolderItemDialog::SetActionButtonCaption(const String& c) { d->actionCaption = c; }
String FolderItemDialog::CancelButtonCaption() const { return d->cancelCaption; }
void FolderItemDialog::SetCancelButtonCaption(const String& c) { d->cancelCaption = c; }

void FolderItemDialog::RegisterFileType(const Ref<FileType>& type) {
  // A null type is ignored; a name registered twice keeps the later type.
  if (type) Types()[type->Name()] = type;
}

Ref<FileType> FolderItemDialog::RegisteredFileType(const String& name) {
  auto it = Types().find(name);
  return it == Types().end() ? Ref<FileType>() : it->second;
}

Ref<FolderItem> FolderItemDialog::ShowModal() { return Show(nullptr); }
Ref<FolderItem> FolderItemDialog::ShowModalWithin(Window& parent) { return Show(&parent); }

// Returns null when the user cancels or nothing is selected.
Ref<FolderItem> FolderItemDialog::Show(Window* parent) {
  if (detail::TestMode()) {
    testing::RecordedFileDialog rq;
    rq.kind = static_cast<int>(d->kind);
    rq.title = d->title;
    rq.prompt = d->prompt;
    rq.filter = d->filter;
    rq.suggestedName = d->suggested;
    rq.defaultSuffix = d->suffix;
    rq.folder = d->folder ? d->folder->NativePath() : String();
    // No answer from the seam counts as a cancel.
    std::optional<String> path = detail::SeamAnswerFile(rq);
    return path ? New<FolderItem>(*path) : Ref<FolderItem>();
  }

  detail::EnsureQtApp();
  QWidget* owner = parent ? detail::NativeWindow(*parent) : nullptr;
  QFileDialog dlg(owner, detail::ToQ(d->title));
  // PutPromptAbove needs the grid layout of the widget dialog.
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  dlg.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
  switch (d->kind) {
    case Kind::Open:
      dlg.setAcceptMode(QFileDialog::AcceptOpen);
      dlg.setFileMode(QFileDialog::ExistingFile);
      break;
    case Kind::Save:
      dlg.setAcceptMode(QFileDialog::AcceptSave);
      dlg.setFileMode(QFileDialog::AnyFile);
      break;
    case Kind::Folder:
      dlg.setAcceptMode(QFileDialog::AcceptOpen);
      dlg.setFileMode(QFileDialog::Directory);
      dlg.setOption(QFileDialog::ShowDirsOnly, true);
      break;
  }
  // The folder goes first, so a suggestion with a full path can still move the dialog to its own
  // folder.
  if (d->folder) dlg.setDirectory(detail::ToQ(d->folder->NativePath()));
  if (!d->suggested.IsEmpty()) dlg.selectFile(detail::ToQ(d->suggested));
  // With suffix "txt", a typed "report" is saved as "report.txt"; a name to open stays as typed.
  if (!d->suffix.IsEmpty() && d->kind == Kind::Save) dlg.setDefaultSuffix(detail::ToQ(d->suffix));
  if (d->kind != Kind::Folder) {
    const QStringList filters = NameFilters(d->filter);
    if (!filters.isEmpty()) dlg.setNameFilters(filters);
  }
  detail::PutPromptAbove(dlg, d->prompt);
  if (!d->actionCaption.IsEmpty()) dlg.setLabelText(QFileDialog::Accept, detail::ToQ(d->actionCaption));
  if (!d->cancelCaption.IsEmpty()) dlg.setLabelText(QFileDialog::Reject, detail::ToQ(d->cancelCaption));
  if (dlg.exec() != QDialog::Accepted) return nullptr;
  const QStringList files = dlg.selectedFiles();
  if (files.isEmpty()) return nullptr;
  return New<FolderItem>(detail::FromQ(files.first()));
}

}  // namespace fw
