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
// Finds name inside folder, first exactly, then without regard to the case of each path component.
std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name);

// Reads a text file into lines (CR LF or LF); a final line break does not start another line.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);
// Writes the lines with LF endings; line breaks embedded in a line become LF as well.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
bool RemoveFileIfPresent(const std::string& path);

std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);
// True when UpperAscii(text) contains the upper-case key, without making the upper-case copy (the
// assembler's listing is searched line by line).
bool ContainsUpperAscii(std::string_view text, std::string_view upperKey);
