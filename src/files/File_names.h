// File-name helpers and whole-file line reading and writing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string ChangeExtension(std::string_view path, std::string_view extension); // extension with its dot
std::string FileNamePart(std::string_view path);  // without folder
std::string FolderPart(std::string_view path);    // with its trailing '/', empty when there is none
bool FileExists(const std::string& path);          // a regular file
bool IsFolder(const std::string& path);            // a folder, or a link to one
// Finds name inside folder, first exactly, then without regard to the case of each path component.
std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name);

// Splits text into lines at CR LF, LF or a lone CR; a final line break does not start another line.
std::vector<std::string> SplitTextLines(std::string_view text);
// Reads a text file into lines (CR LF, LF or CR); a final line break does not start another line.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);
// Reads a program or INCLUDE file into lines: it must be a regular file (not a folder, a FIFO or a
// device) of at most kMaxProgramFileBytes, not saved as UTF-16; a UTF-8 byte-order mark at its
// start is skipped. Empty on success, otherwise why it was not read.
constexpr size_t kMaxProgramFileBytes = 16u << 20;
std::string ReadProgramLines(const std::string& path, std::vector<std::string>& lines);
// The path made absolute against the working folder (unchanged when that fails).
std::string AbsolutePath(const std::string& path);
// The path with its links, "." and ".." resolved as far as it exists (unchanged when that fails).
std::string CanonicalPath(const std::string& path);
// Whether two paths name one file: the same file by identity (through a link or a second name), or
// the same path but for the case of its letters, which a case-blind file system takes for one.
bool SameFileOrName(const std::string& a, const std::string& b);
// Writes the lines with LF endings; line breaks embedded in a line become LF as well. A file that
// cannot be written in full (a full disk, a size limit) is removed, never left half-written; why goes
// to *why (the system's error text) when it is given.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines, std::string* why = nullptr);
// A file the compiler ships or builds (its support includes, a device's files) ends with a known
// last line, so that a file cut short or run on is found before it is used. Empty when the file at
// path can be read and its last non-blank line is lastLine (in any case); otherwise what is wrong.
std::string DamagedFileReason(const std::string& path, std::string_view lastLine);

// What the user is told when an output cannot be written: the file, the system's reason, and what
// to look at.
std::string UnwritableFileMessage(const std::string& path, const std::string& why);
bool RemoveFileIfPresent(const std::string& path);
// Empties the regular file at path, not through a link; false when it is no such file or cannot be
// written.
bool EmptyRegularFile(const std::string& path);

std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);
// True when UpperAscii(text) contains the upper-case key, without making the upper-case copy (the
// assembler's listing is searched line by line).
bool ContainsUpperAscii(std::string_view text, std::string_view upperKey);
