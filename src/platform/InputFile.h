#pragma once
// Reading a file the game or its tools were pointed at (a catalogue, a script,
// a data asset, the save). Only a regular file is read: a FIFO would hold the
// open until some writer came, a device such as /dev/zero never ends, and a
// folder reads as nothing. Such a file is refused before a byte is read, with
// the reason in words ("is a FIFO, not a regular file"), so every caller can
// say it in its own one line. Symbolic links are followed.
#include <filesystem>
#include <string>

namespace platform {

// Why `file` cannot be read as a file: "is a folder, not a regular file",
// "is a FIFO, ...", "is a device, ...", "is a socket, ..."; empty when it is a
// regular file or when nothing is there (the caller's "missing" applies).
// For code that hands the path to a library that opens it itself.
std::string SpecialFileProblem(const std::filesystem::path& file);
// The same kind alone ("a folder", "a FIFO", "a device", "a socket"), for a
// caller's own wording; empty for a regular file or nothing.
std::string SpecialFileKind(const std::filesystem::path& file);

// Reads the whole of `file` into `text`. False when it cannot: `why` then says
// so ("is a FIFO, not a regular file", "cannot be opened: No such file or
// directory", "cannot be read: ..."); `missing` (when given) tells whether
// nothing was there at all.
bool ReadRegularFile(const std::filesystem::path& file, std::string& text, std::string& why, bool* missing = nullptr);

} // namespace platform
