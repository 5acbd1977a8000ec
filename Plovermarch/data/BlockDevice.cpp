#include "data/BlockDevice.h"

#include <fstream>
#include <system_error>

namespace plovermarch {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> resolved(const fs::path& path) {
    std::error_code error;
    fs::path target = fs::canonical(path, error);
    if (error) return std::nullopt;
    return target;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// udev writes unsafe bytes of a label as "\xNN".
std::string decodeHexEscapes(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size() && hexValue(name[i + 2]) >= 0 &&
            hexValue(name[i + 3]) >= 0) {
            out += static_cast<char>(hexValue(name[i + 2]) * 16 + hexValue(name[i + 3]));
            i += 3;
        } else {
            out += name[i];
        }
    }
    return out;
}

// The disk a partition belongs to is the folder above it in the device tree.
fs::path diskFolder(const fs::path& deviceFolder) {
    std::error_code error;
    return fs::exists(deviceFolder / "partition", error) ? deviceFolder.parent_path()
                                                         : deviceFolder;
}

bool onRemovableBus(const fs::path& diskPath, const fs::path& sysRoot) {
    fs::path inTree = diskPath.lexically_relative(resolved(sysRoot).value_or(sysRoot));
    for (const auto& component : inTree) {
        const std::string name = component.string();
        if (name == "block") break;
        if (name.starts_with("usb") || name.starts_with("mmc")) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> blockDeviceName(const std::string& source, const fs::path& devRoot,
                                           const fs::path& sysRoot) {
    if (!source.starts_with("/dev/")) return std::nullopt;
    fs::path node = devRoot / source.substr(5);
    std::string name = resolved(node).value_or(node).filename().string();
    std::error_code error;
    if (name.empty() || !fs::exists(sysRoot / "class" / "block" / name, error)) {
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> blockDeviceNameOfNumber(const std::string& deviceNumber,
                                                   const fs::path& sysRoot) {
    if (deviceNumber.empty()) return std::nullopt;
    auto device = resolved(sysRoot / "dev" / "block" / deviceNumber);
    if (!device) return std::nullopt;
    return device->filename().string();
}

bool isRemovableDevice(const std::string& kernelName, const fs::path& sysRoot) {
    auto device = resolved(sysRoot / "class" / "block" / kernelName);
    if (!device) return false;
    fs::path disk = diskFolder(*device);
    std::ifstream flag(disk / "removable");
    char value = '0';
    flag >> value;
    return value == '1' || onRemovableBus(disk, sysRoot);
}

std::optional<std::string> fileSystemLabel(const std::string& kernelName, const fs::path& devRoot) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(devRoot / "disk" / "by-label", error)) {
        auto target = resolved(entry.path());
        if (target && target->filename() == kernelName) {
            return decodeHexEscapes(entry.path().filename().string());
        }
    }
    return std::nullopt;
}

}  // namespace plovermarch
