// The USB firmware of the 16C745 and 16C765: four include files placed from 1800h (code page 3),
// the definitions, the standard requests, the class file and the program's descriptor file. The
// writer only checks that they exist and names them; their code lies outside the page-0 count.
#include "Compiler.h"
#include "files/File_names.h"
#include "library/Library_14/Library_14.h"
#include "library/Library_frame.h"

namespace lib14 {

namespace {

constexpr std::string_view kDefaultClassFile = "HIDCLASS.ASM";

std::string UsbIncludeLine(const std::string& path) { return "\t#include \"" + path + "\""; }

// The file in the program's folder first, then in the USB folder (a program's own copy wins).
std::optional<std::string> FindUsbFile(const Compiler& c, const std::string& usbFolder, const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (auto own = FindFileNoCase(FolderPart(c.paths.SourceFilePath), name); own && FileExists(*own)) return own;
    if (auto shipped = FindFileNoCase(usbFolder, name); shipped && FileExists(*shipped)) return shipped;
    return std::nullopt;
}

// One line naming the file, or the failure line, counted as an error, when it is missing. The
// compiler's own files missing is a damaged installation, which no change to the program mends:
// the compilation could not run.
bool IncludeUsbFile(LibraryFile14& f, const std::optional<std::string>& path, const std::string& failure, bool shippedFile = true) {
    if (!path) {
        libtext::ReportLibraryError(f.c, failure);
        if (shippedFile) f.c.drv.CouldNotRun = true;
        return false;
    }
    WriteLine(f, UsbIncludeLine(*path));
    return true;
}

std::string MissingInUsbFolder(std::string_view name) { return "Cannot find " + std::string(name) + " file. Make sure it's in the INC/USB folder"; }

} // namespace

bool WriteUsbIncludes(LibraryFile14& f) {
    Compiler& c = f.c;
    const UsbOptions& usb = c.set.UsbSettings;
    const std::string usbFolder = c.paths.IncFolder + "USB/";
    if (usb.ShowEnumeration) WriteLine(f, "#define SHOW#ENUM#STATUS 1");
    if (usb.CountErrors) WriteLine(f, "#define COUNT#ERRORS 1");
    // The USB firmware owns the interrupt vector; a handler of the program runs after it.
    if (c.drv.HardwareInterruptUsed) WriteLine(f, "#define BASIC#HANDLER " + c.decl.InterruptHandlerLabel);
    WriteLine(f, "\torg 1800h");
    const auto shipped = [&](std::string_view name) { return FindFileNoCase(usbFolder, name); };
    if (!IncludeUsbFile(f, shipped("USB_DEFS.INC"), MissingInUsbFolder("USB_DEFS.INC"))) return false;
    if (!IncludeUsbFile(f, shipped("USB_CH9.ASM"), MissingInUsbFolder("USB_CH9.ASM"))) return false;
    auto classFile = FindUsbFile(c, usbFolder, usb.ClassFileGiven ? usb.ClassFile : std::string());
    if (!classFile) classFile = shipped(kDefaultClassFile);
    if (!IncludeUsbFile(f, classFile, MissingInUsbFolder(kDefaultClassFile))) return false;
    return IncludeUsbFile(f, FindUsbFile(c, usbFolder, usb.DescriptorFile), "Cannot find USB descriptor file " + usb.DescriptorFile,
                          UpperAscii(usb.DescriptorFile) == "HID_DESC.ASM");
}

} // namespace lib14
