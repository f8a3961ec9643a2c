/*
 * Names a message's attachments and writes their decoded content into a folder, refusing parts
 * without a usable name.
 */
#include "mail/MailFolder.h"

#include <string>

#include "fw/Encoding.h"
#include "fw/Mime.h"
#include "fw/SafeFile.h"
#include "mail/MailBody.h"
#include "mail/MailHeaders.h"

fw::String AttachmentFileName(const fw::MimePart& part) {
  // Decoding comes before the cut to the base name: a "/" may be hidden inside an encoded word,
  // and it must not reach the path SaveMailAttachment builds.
  return MailFileName(DecodeMailHeader(fw::DecodeAsUTF8OrLatin1(part.FileName)));
}

fw::Ref<fw::FolderItem> SaveMailAttachment(const fw::MimePart& part, const fw::Ref<fw::FolderItem>& folder,
                                           fw::String* error) {
  const fw::String name = AttachmentFileName(part);
  if (!folder || name.IsEmpty()) {
    if (error) *error = "No file name";
    return nullptr;
  }
  const std::string path = folder->NativePath().Utf8() + "/" + name.Utf8();
  if (!fw::WriteFileAtomically(fw::String(path.c_str()), part.DecodedBody(), error)) return nullptr;
  return fw::GetFolderItem(fw::String(path.c_str()));
}

bool LooksLikePDF(const std::string& bytes) { return bytes.compare(0, 5, "%PDF-") == 0; }
