// CreateFileRetry: creates `file` as a new, empty binary file, trying up to
// five times. After a failed attempt it waits 200 ms times the attempt
// number and, when a plain file (or link) stands at the place, deletes it
// before the next attempt; a folder standing there is never deleted. nil
// for a missing item or when every attempt fails. `type` is not used: the
// file is created without a file type.
#pragma once

#include "fw/BinaryStream.h"
#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

fw::Ref<fw::BinaryStream> CreateFileRetry(const fw::Ref<fw::FolderItem>& file, const fw::String& type);

// The wait unit between attempts in ms (200); tests shorten it.
void SetCreateFileRetryDelayForTesting(int ms);
