// What the mail windows write into their private folders (MailFolder,
// common/MailFolder.h): attachments taken out of a message.
#pragma once

#include <string>

#include "common/MailFolder.h"
#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class MimePart;
}

// The name an attachment's file gets, and is shown and offered under: its
// file name with encoded words decoded, cut to the base name ("" when it
// has no usable name).
fw::String AttachmentFileName(const fw::MimePart& part);

// Writes an attachment's content, its transfer encoding undone (base64,
// quoted-printable; 7bit, 8bit and binary as they are), atomically to
// `folder`/<AttachmentFileName>. Nil when the part has no usable name or
// the file could not be written (`error` then says why).
fw::Ref<fw::FolderItem> SaveMailAttachment(const fw::MimePart& part, const fw::Ref<fw::FolderItem>& folder,
                                           fw::String* error = nullptr);

// True when the bytes start as a PDF file does ("%PDF-"): only such a file
// goes to the desktop's viewer.
bool LooksLikePDF(const std::string& bytes);
