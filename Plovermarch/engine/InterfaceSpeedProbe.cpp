// The probe's walk through sysfs: from the mount's block device down through partitions and the
// slaves of stacked devices (device-mapper, LUKS, LVM, md) to a disk, then up the device tree.
#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>

#include "data/BlockDevice.h"
#include "engine/InterfaceSpeedInfo.h"
#include "engine/MountLookup.h"

namespace plovermarch {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxStackDepth = 16;  // guards against a cycle in a damaged tree

bool isPresent(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

fs::path canonicalOrEmpty(const fs::path& path) {
    std::error_code error;
    fs::path real = fs::canonical(path, error);
    return error ? fs::path() : real;
}

std::optional<std::string> readAttribute(const fs::path& file) {
    std::ifstream stream(file);
    std::string line;
    if (!stream || !std::getline(stream, line)) return std::nullopt;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

std::string subsystemOf(const fs::path& device) {
    std::error_code error;
    const fs::path target = fs::read_symlink(device / "subsystem", error);
    return error ? std::string() : target.filename().string();
}

std::vector<fs::path> sortedEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// By the mount's device number, which names the device even where the source does not
// ("/dev/root"); else by the source's name (btrfs reports an anonymous number).
fs::path blockDeviceFolder(const MountEntry& mount, const SystemRoots& roots) {
    if (!mount.deviceNumber.empty() && !mount.deviceNumber.starts_with("0:")) {
        fs::path byNumber = canonicalOrEmpty(roots.sys / "dev" / "block" / mount.deviceNumber);
        if (!byNumber.empty()) return byNumber;
    }
    const auto name = blockDeviceName(mount.source, roots.dev, roots.sys);
    return name ? canonicalOrEmpty(roots.sys / "class" / "block" / *name) : fs::path();
}

// Down to the disk that carries the data: a partition's parent, a stacked device's first slave.
fs::path underlyingDisk(fs::path device) {
    for (int depth = 0; depth < kMaxStackDepth; ++depth) {
        if (isPresent(device / "partition")) {
            device = device.parent_path();
            continue;
        }
        const std::vector<fs::path> slaves = sortedEntries(device / "slaves");
        if (slaves.empty()) break;
        device = canonicalOrEmpty(slaves.front());
    }
    return device;
}

std::int64_t usbSpeedCode(std::string_view mbitPerSecond) {
    static constexpr std::array<std::string_view, 6> rates{"1.5",  "12",    "480",
                                                           "5000", "10000", "20000"};
    for (std::size_t code = 0; code < rates.size(); ++code) {
        if (mbitPerSecond == rates[code]) return static_cast<std::int64_t>(code);
    }
    return -1;
}

// "16.0 GT/s PCIe" (or an old kernel's "8 GT/s") and a width into the link-word layout.
std::uint32_t pcieLinkWord(std::string_view speed, std::string_view width) {
    double gigaTransfers = 0;
    std::from_chars(speed.data(), speed.data() + speed.size(), gigaTransfers);
    static constexpr std::array<double, 6> generations{2.5, 5, 8, 16, 32, 64};
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < generations.size(); ++i) {
        if (gigaTransfers == generations[i]) code = static_cast<std::uint32_t>(i + 1);
    }
    std::uint32_t lanes = 0;
    std::from_chars(width.data(), width.data() + width.size(), lanes);
    return code | (lanes & 0x3F) << 4;
}

std::optional<std::uint32_t> pcieWord(const fs::path& device, const char* speedName,
                                      const char* widthName) {
    const auto speed = readAttribute(device / speedName);
    if (!speed) return std::nullopt;
    return pcieLinkWord(*speed, readAttribute(device / widthName).value_or(""));
}

std::optional<std::string> sataLinkSpeed(const fs::path& port) {
    for (const fs::path& link : sortedEntries(port)) {
        if (link.filename().string().rfind("link", 0) != 0) continue;
        for (const fs::path& linkClass : sortedEntries(link / "ata_link")) {
            if (auto speed = readAttribute(linkClass / "sata_spd")) return speed;
        }
    }
    return std::nullopt;
}

// The kernel marks every PCI device below a port that the firmware calls external-facing as
// user-removable; such ports are the Thunderbolt and USB4 ports, so the device's link is a PCIe
// tunnel through one, not a slot on the board.
bool isTunnelledPCI(const fs::path& device) {
    return readAttribute(device / "removable") == "removable";
}

struct DeviceLink {
    std::string protocol;
    LinkProperties properties;
};

// The ancestors, nearest first, name the protocol; USB wins over all (its host controller is
// itself a PCI device, also in a Thunderbolt dock).
DeviceLink linkOf(const fs::path& disk, const fs::path& sysRoot) {
    DeviceLink link;
    std::string nearestProtocol;
    bool behindUSB = false;
    for (fs::path device = disk; device != sysRoot && device.has_relative_path() &&
                                 device.string().rfind(sysRoot.string(), 0) == 0;
         device = device.parent_path()) {
        const std::string subsystem = subsystemOf(device);
        std::string protocol;
        if (subsystem == "usb") {
            behindUSB = true;
            if (!link.properties.deviceSpeed) {
                if (auto speed = readAttribute(device / "speed")) {
                    link.properties.deviceSpeed = usbSpeedCode(*speed);
                }
            }
        } else if (subsystem == "pci") {
            protocol = isTunnelledPCI(device) ? "Thunderbolt" : "PCI-Express";
            if (!link.properties.linkStatus) {
                link.properties.linkStatus =
                    pcieWord(device, "current_link_speed", "current_link_width");
                link.properties.linkCapabilities =
                    pcieWord(device, "max_link_speed", "max_link_width");
            }
        } else if (subsystem == "virtio") {
            protocol = "virtio";
        } else if (subsystem == "mmc") {
            protocol = "MMC";
        } else if (isPresent(device / "ata_port")) {
            protocol = "SATA";
            if (!link.properties.linkSpeed) link.properties.linkSpeed = sataLinkSpeed(device);
        }
        if (nearestProtocol.empty()) nearestProtocol = protocol;
    }
    link.protocol = behindUSB ? "USB" : nearestProtocol;
    return link;
}

InterfaceSpeedInfo failedStep(std::string label) {
    InterfaceSpeedInfo info;
    info.label = std::move(label);
    return info;
}

}  // namespace

InterfaceSpeedInfo InterfaceSpeedInfo::probe(const std::string& mountPath,
                                             const SystemRoots& roots) {
    struct statfs ignored {};
    if (::statfs(mountPath.c_str(), &ignored) != 0) {
        return failedStep("statfs failed for " + mountPath);
    }
    const std::optional<MountEntry> mount = mountHolding(mountPath, roots);
    if (!mount) return failedStep("no mount entry for " + mountPath);
    const fs::path device = blockDeviceFolder(*mount, roots);
    if (device.empty()) {
        return failedStep("no block device for " + mount->source + " (network volume?)");
    }
    const DeviceLink link = linkOf(underlyingDisk(device), canonicalOrEmpty(roots.sys));
    return readLink(link.protocol, link.properties);
}

}  // namespace plovermarch
