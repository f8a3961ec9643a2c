// FolderItemDialog: the common part of OpenDialog, SaveAsDialog and
// SelectFolderDialog.
//
// Non-native Qt file dialogs, so that the captions and prompt set here show.
// `Filter` is a file-type filter text: names of file types, each followed by
// ";" ("PDF;", "Pictures;JPG;"); an entry that is itself a pattern ("*.pdf")
// or an extension (".pdf") is used as such. Types registered with
// RegisterFileType are offered by their extensions; other names offer all
// files.
// ShowModal blocks in a nested loop and returns the chosen item, nil when the
// user cancels. Under the test seam the answer comes from Expect::OpenFile,
// Expect::SaveFile or Expect::SelectFolder (fw/testing_dialogs.h).
#pragma once

#include <memory>

#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

class FileType;
class FolderItem;
class Window;

class FolderItemDialog {
 public:
  enum class Kind { Open, Save, Folder };

  virtual ~FolderItemDialog();

  Kind DialogKind() const;
  String Title() const;
  void SetTitle(const String& t);
  String PromptText() const;
  void SetPromptText(const String& t);
  Ref<FolderItem> InitialDirectory() const;  // nil = the platform's choice
  void SetInitialDirectory(const Ref<FolderItem>& folder);
  String SuggestedFileName() const;
  void SetSuggestedFileName(const String& name);
  String Filter() const;
  void SetFilter(const String& filter);
  // Save dialogs: the extension (without ".") put on a typed name that has
  // none, before the dialog asks whether an existing file may be replaced.
  String DefaultSuffix() const;
  void SetDefaultSuffix(const String& extension);
  String ActionButtonCaption() const;  // empty = the dialog's own
  void SetActionButtonCaption(const String& c);
  String CancelButtonCaption() const;
  void SetCancelButtonCaption(const String& c);

  Ref<FolderItem> ShowModal();
  Ref<FolderItem> ShowModalWithin(Window& parent);

  // Makes a file type known to every dialog's Filter by its Name.
  static void RegisterFileType(const Ref<FileType>& type);
  // The type registered under that name (case ignored); nil when none.
  static Ref<FileType> RegisteredFileType(const String& name);

 protected:
  explicit FolderItemDialog(Kind kind);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
  Ref<FolderItem> Show(Window* parent);
};

}  // namespace fw
