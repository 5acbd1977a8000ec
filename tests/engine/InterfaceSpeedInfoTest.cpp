#include <gtest/gtest.h>

#include <ostream>

#include "engine/InterfaceSpeedInfo.h"
#include "support/FakeVolumeSystem.h"

namespace plovermarch {

void PrintTo(const InterfaceSpeedInfo& info, std::ostream* out) {
    auto rate = [](std::optional<double> r) { return r ? std::to_string(*r) : "none"; };
    *out << transportName(info.transport) << ", \"" << info.label << "\", "
         << rate(info.negotiatedGbps) << ", " << rate(info.maxGbps)
         << (info.trainedDown ? ", trained down" : "") << ", {";
    for (const auto& [key, value] : info.rawKeys) *out << key << "=" << value << " ";
    *out << "}";
}

namespace {

namespace fs = std::filesystem;
using Transport = InterfaceSpeedInfo::Transport;

constexpr auto protocolKey = "kDADiskDescriptionDeviceProtocolKey";

InterfaceSpeedInfo link(Transport transport, std::string label,
                        std::optional<double> negotiated = std::nullopt,
                        std::optional<double> maximum = std::nullopt, bool trainedDown = false,
                        InterfaceSpeedInfo::RawKeys rawKeys = {}) {
    return {transport, std::move(label), negotiated, maximum, trainedDown, std::move(rawKeys)};
}

TEST(InterfaceSpeedInfoTest, ReadsTheLinkFromProtocolAndProperties) {
    struct Row {
        const char* protocol;
        LinkProperties properties;
        InterfaceSpeedInfo expected;
    };
    const Row rows[] = {
        {"USB",
         {.deviceSpeed = 2},
         link(Transport::usb, "USB High Speed (480 Mbps)", 0.48, {}, false,
              {{protocolKey, "USB"}, {"Device Speed", "2"}})},
        {"USB", {}, link(Transport::unknown, "Device Speed key not found")},
        {"USB",
         {.deviceSpeed = 7},
         link(Transport::usb, "USB (unknown speed 7)", {}, {}, false,
              {{protocolKey, "USB"}, {"Device Speed", "7"}})},
        {"USB",
         {.deviceSpeed = -1},
         link(Transport::usb, "USB (unknown speed -1)", {}, {}, false,
              {{protocolKey, "USB"}, {"Device Speed", "-1"}})},
        {"USB",
         {.deviceSpeed = 5},
         link(Transport::usb, "USB 3.2 Gen 2\u00D72 (SuperSpeed+\u00D72, 20 Gbps)", 20, {}, false,
              {{protocolKey, "USB"}, {"Device Speed", "5"}})},
        {"Thunderbolt",
         {},
         link(Transport::thunderbolt, "Thunderbolt (speed unavailable)", {}, {}, false,
              {{protocolKey, "Thunderbolt"}})},
        {"USB over PCI",
         {.deviceSpeed = 3},
         link(Transport::usb, "USB 3.2 Gen 1 (SuperSpeed, 5 Gbps)", 5, {}, false,
              {{protocolKey, "USB over PCI"}, {"Device Speed", "3"}})},
        {"PCI-Express",
         {.linkStatus = 0x43, .linkCapabilities = 0x44},
         link(Transport::pcie, "PCIe Gen 3 x4 (8.0 Gbps)", 8, 16, true,
              {{protocolKey, "PCI-Express"},
               {"IOPCIExpressLinkStatus", "0x43"},
               {"IOPCIExpressLinkCapabilities", "0x44"}})},
        {"PCI-Express",
         {.linkStatus = 0x24, .linkCapabilities = 0x44},
         link(Transport::pcie, "PCIe Gen 4 x2 (16.0 Gbps)", 16, 16, false,
              {{protocolKey, "PCI-Express"},
               {"IOPCIExpressLinkStatus", "0x24"},
               {"IOPCIExpressLinkCapabilities", "0x44"}})},
        {"PCI-Express",
         {.linkStatus = 0x20, .linkCapabilities = 0x44},
         link(Transport::pcie, "NVMe / PCIe (speed unavailable)", {}, 16, true,
              {{protocolKey, "PCI-Express"},
               {"IOPCIExpressLinkStatus", "0x20"},
               {"IOPCIExpressLinkCapabilities", "0x44"}})},
        {"PCI-Express",
         {.linkStatus = 0x3},
         link(Transport::pcie, "PCIe Gen 3 (8.0 Gbps)", 8, {}, false,
              {{protocolKey, "PCI-Express"}, {"IOPCIExpressLinkStatus", "0x3"}})},
        {"PCI-Express",
         {},
         link(Transport::pcie, "NVMe / PCIe (speed unavailable)", {}, {}, false,
              {{protocolKey, "PCI-Express"}})},
        {"Apple Fabric",
         {.linkStatus = 0x44},
         link(Transport::appleFabric, "Apple Fabric NVMe (2 GB/s x4)", 16, {}, false,
              {{protocolKey, "Apple Fabric"}, {"IOPCIExpressLinkStatus", "0x44"}})},
        {"SATA",
         {.linkSpeed = "3 Gbps"},
         link(Transport::sata, "SATA 3.0 Gbps", 3.0, {}, false,
              {{protocolKey, "SATA"}, {"Link Speed", "3 Gbps"}})},
        {"SATA",
         {.linkSpeed = "auto"},
         link(Transport::sata, "SATA (auto)", {}, {}, false,
              {{protocolKey, "SATA"}, {"Link Speed", "auto"}})},
        {"SATA",
         {.linkSpeed = ""},
         link(Transport::sata, "SATA (speed unavailable)", {}, {}, false,
              {{protocolKey, "SATA"}, {"Link Speed", "(non-string type)"}})},
        {"SATA",
         {},
         link(Transport::sata, "SATA (link speed unavailable)", {}, {}, false,
              {{protocolKey, "SATA"}})},
        {"Fibre Channel",
         {},
         link(Transport::unknown, "Unknown (Fibre Channel)", {}, {}, false,
              {{protocolKey, "Fibre Channel"}})},
        {"", {}, link(Transport::unknown, "Unknown interface")},
        {"MMC",
         {.deviceSpeed = 2},
         link(Transport::usb, "USB High Speed (480 Mbps)", 0.48, {}, false,
              {{protocolKey, "MMC"}, {"Device Speed", "2"}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.protocol);
        EXPECT_EQ(InterfaceSpeedInfo::readLink(row.protocol, row.properties), row.expected);
    }
}

TEST(InterfaceSpeedInfoTest, SnapshotKeepsEverythingButTheRawKeys) {
    const InterfaceSpeedInfo info = link(Transport::appleFabric, "Apple Fabric (internal NVMe)", {},
                                         16, true, {{protocolKey, "Apple Fabric"}});
    EXPECT_EQ(info.snapshot(), (InterfaceSpeedSnapshot{
                                   "appleFabric", "Apple Fabric (internal NVMe)", {}, 16, true}));
}

// One fake machine with a drive of every kind, each mounted on a real folder.
class FakeMachine {
public:
    FakeMachine() {
        pciDevice("devices/pci0000:00/0000:00:14.0", "8.0 GT/s PCIe", "1");  // xHCI
        device("devices/pci0000:00/0000:00:14.0/usb2", "usb");
        attribute("devices/pci0000:00/0000:00:14.0/usb2/speed", "10000");
        device("devices/pci0000:00/0000:00:14.0/usb2/2-1", "usb");
        attribute("devices/pci0000:00/0000:00:14.0/usb2/2-1/speed", "5000");
        device("devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0", "usb");
        system_.blockDevice("sdb", "sdb1", test::usbDisk, true);

        pciDevice("devices/pci0000:00/0000:00:1d.0", "8.0 GT/s PCIe", "4");  // bridge
        pciDevice("devices/pci0000:00/0000:00:1d.0/0000:3d:00.0", "16.0 GT/s PCIe", "4");
        attribute("devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/removable", "fixed");
        device("devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0", "nvme");
        system_.blockDevice("nvme0n1", "nvme0n1p2",
                            "devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0", false);

        // An NVMe enclosure on a Thunderbolt/USB4 port: the root port is external-facing, so
        // the kernel marks the enclosure's bridge and drive removable.
        pciDevice("devices/pci0000:00/0000:00:07.0", "2.5 GT/s PCIe", "4");
        attribute("devices/pci0000:00/0000:00:07.0/removable", "fixed");
        pciDevice("devices/pci0000:00/0000:00:07.0/0000:20:00.0", "2.5 GT/s PCIe", "4");
        attribute("devices/pci0000:00/0000:00:07.0/0000:20:00.0/removable", "removable");
        const std::string enclosure = "devices/pci0000:00/0000:00:07.0/0000:20:00.0/0000:21:00.0";
        pciDevice(enclosure, "8.0 GT/s PCIe", "4");
        attribute(enclosure + "/removable", "removable");
        device(enclosure + "/nvme/nvme2", "nvme");
        system_.blockDevice("nvme2n1", "nvme2n1p1", (enclosure + "/nvme/nvme2").c_str(), false);

        // A USB drive on a Thunderbolt dock's own USB controller.
        const std::string dock = "devices/pci0000:00/0000:00:07.0/0000:20:00.0/0000:23:00.0";
        pciDevice(dock, "2.5 GT/s PCIe", "1");
        attribute(dock + "/removable", "removable");
        device(dock + "/usb3", "usb");
        attribute(dock + "/usb3/speed", "10000");
        device(dock + "/usb3/3-1", "usb");
        attribute(dock + "/usb3/3-1/speed", "10000");
        device(dock + "/usb3/3-1/3-1:1.0", "usb");
        system_.blockDevice("sdc", "sdc1",
                            (dock + "/usb3/3-1/3-1:1.0/host7/target7:0:0/7:0:0:0/block").c_str(),
                            true);

        pciDevice("devices/pci0000:00/0000:00:1c.0/0000:02:00.0", "8 GT/s", "2", "16 GT/s", "4");
        device("devices/pci0000:00/0000:00:1c.0/0000:02:00.0/nvme/nvme1", "nvme");
        system_.blockDevice("nvme1n1", "",
                            "devices/pci0000:00/0000:00:1c.0/0000:02:00.0/nvme/nvme1", false);

        device("devices/pci0000:00/0000:00:17.0", "pci");  // AHCI, no link attributes
        fs::create_directories(sys("devices/pci0000:00/0000:00:17.0/ata1/ata_port/ata1"));
        attribute("devices/pci0000:00/0000:00:17.0/ata1/link1/ata_link/link1/sata_spd", "3.0 Gbps");
        system_.blockDevice("sda", "sda2", test::ataDisk, false);

        system_.blockDevice("dm-0", "", "devices/virtual/block", false);
        attribute("devices/virtual/block/dm-0/dm/name", "cryptdata");
        fs::create_directories(sys("devices/virtual/block/dm-0/slaves"));
        fs::create_symlink(
            fs::relative(sys(test::ataDisk) / "sda/sda2", sys("devices/virtual/block/dm-0/slaves")),
            sys("devices/virtual/block/dm-0/slaves/sda2"));
        system_.devLink("mapper/cryptdata", "../dm-0");

        device("devices/pci0000:00/0000:00:02.0", "pci");
        device("devices/pci0000:00/0000:00:02.0/virtio1", "virtio");
        system_.blockDevice("vda", "", "devices/pci0000:00/0000:00:02.0/virtio1/block", false);

        fs::create_directories(sys("dev/block"));
        fs::create_symlink("../../devices/pci0000:00/0000:00:02.0/virtio1/block/vda",
                           sys("dev/block/254:0"));

        std::string table;
        for (const auto& [name, source, number] : mounts_) {
            fs::create_directories(mountPath(name));
            table += "30 1 " + number + " / " + mountPath(name) + " rw - ext4 " + source + " rw\n";
        }
        system_.mountTable(table);
    }

    std::string mountPath(const std::string& name) const {
        return (system_.root() / "mnt" / name).string();
    }
    SystemRoots roots() const {
        return {system_.root() / "proc", system_.root() / "sys", system_.root() / "dev"};
    }

private:
    fs::path sys(const std::string& relative) const { return system_.root() / "sys" / relative; }
    void device(const std::string& path, const std::string& subsystem) {
        fs::create_directories(sys(path));
        fs::create_directories(sys("bus") / subsystem);
        fs::create_symlink(fs::relative(sys("bus") / subsystem, sys(path)),
                           sys(path) / "subsystem");
    }
    void attribute(const std::string& file, const std::string& value) {
        test::writeTextFile(sys(file), value + "\n");
    }
    void pciDevice(const std::string& path, const std::string& speed, const std::string& width,
                   const std::string& maxSpeed = "", const std::string& maxWidth = "") {
        device(path, "pci");
        attribute(path + "/current_link_speed", speed);
        attribute(path + "/current_link_width", width);
        attribute(path + "/max_link_speed", maxSpeed.empty() ? speed : maxSpeed);
        attribute(path + "/max_link_width", maxWidth.empty() ? width : maxWidth);
    }

    test::FakeVolumeSystem system_;
    struct Mount {
        std::string name, source, deviceNumber;
    };
    // The fake tree has no /sys/dev/block entry for most numbers: the source names the device.
    const std::vector<Mount> mounts_{
        {"usb", "/dev/sdb1", "8:17"},
        {"nvme", "/dev/nvme0n1p2", "259:2"},
        {"old-nvme", "/dev/nvme1n1", "259:3"},
        {"thunderbolt", "/dev/nvme2n1p1", "259:5"},
        {"dock-usb", "/dev/sdc1", "8:33"},
        {"sata", "/dev/sda2", "8:2"},
        {"crypt", "/dev/mapper/cryptdata", "253:0"},
        {"virtio", "/dev/vda", "254:0"},
        {"kernel-named-root", "/dev/root", "254:0"},
        {"btrfs", "/dev/vda", "0:33"},
        {"nfs", "server:/export", "0:50"},
    };
};

TEST(InterfaceSpeedProbeTest, WalksFakeDeviceTrees) {
    const FakeMachine machine;
    const auto keys = [](InterfaceSpeedInfo::RawKeys keys) { return keys; };
    struct Row {
        const char* mount;
        InterfaceSpeedInfo expected;
    };
    const Row rows[] = {
        {"usb", link(Transport::usb, "USB 3.2 Gen 1 (SuperSpeed, 5 Gbps)", 5, {}, false,
                     keys({{protocolKey, "USB"}, {"Device Speed", "3"}}))},
        {"nvme", link(Transport::pcie, "PCIe Gen 4 x4 (16.0 Gbps)", 16, 16, false,
                      keys({{protocolKey, "PCI-Express"},
                            {"IOPCIExpressLinkStatus", "0x44"},
                            {"IOPCIExpressLinkCapabilities", "0x44"}}))},
        {"old-nvme", link(Transport::pcie, "PCIe Gen 3 x2 (8.0 Gbps)", 8, 16, true,
                          keys({{protocolKey, "PCI-Express"},
                                {"IOPCIExpressLinkStatus", "0x23"},
                                {"IOPCIExpressLinkCapabilities", "0x44"}}))},
        {"thunderbolt", link(Transport::thunderbolt, "Thunderbolt (speed unavailable)", {}, {},
                             false, keys({{protocolKey, "Thunderbolt"}}))},
        {"dock-usb", link(Transport::usb, "USB 3.1 Gen 2 (SuperSpeed+, 10 Gbps)", 10, {}, false,
                          keys({{protocolKey, "USB"}, {"Device Speed", "4"}}))},
        {"sata", link(Transport::sata, "SATA 3.0 Gbps", 3.0, {}, false,
                      keys({{protocolKey, "SATA"}, {"Link Speed", "3.0 Gbps"}}))},
        {"crypt", link(Transport::sata, "SATA 3.0 Gbps", 3.0, {}, false,
                       keys({{protocolKey, "SATA"}, {"Link Speed", "3.0 Gbps"}}))},
        {"virtio", link(Transport::unknown, "Unknown (virtio)", {}, {}, false,
                        keys({{protocolKey, "virtio"}}))},
        {"kernel-named-root", link(Transport::unknown, "Unknown (virtio)", {}, {}, false,
                                   keys({{protocolKey, "virtio"}}))},
        {"btrfs", link(Transport::unknown, "Unknown (virtio)", {}, {}, false,
                       keys({{protocolKey, "virtio"}}))},
        {"nfs", link(Transport::unknown, "no block device for server:/export (network volume?)")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mount);
        EXPECT_EQ(InterfaceSpeedInfo::probe(machine.mountPath(row.mount), machine.roots()),
                  row.expected);
    }
}

TEST(InterfaceSpeedProbeTest, EarlyExitsNameTheStepThatFailed) {
    const FakeMachine machine;
    const std::string missing = machine.mountPath("missing");
    EXPECT_EQ(InterfaceSpeedInfo::probe(missing, machine.roots()),
              link(Transport::unknown, "statfs failed for " + missing));
    const std::string unlisted = machine.roots().proc.string();
    EXPECT_EQ(InterfaceSpeedInfo::probe(unlisted, machine.roots()),
              link(Transport::unknown, "no mount entry for " + unlisted));
}

TEST(InterfaceSpeedProbeTest, RealRootAnswers) {
    const InterfaceSpeedInfo root = InterfaceSpeedInfo::probe("/");
    EXPECT_FALSE(root.label.empty());
    EXPECT_NE(root.label.rfind("statfs failed", 0), 0u) << root.label;
    EXPECT_NE(root.label.rfind("no mount entry", 0), 0u) << root.label;
    RecordProperty("label", root.label);
}

}  // namespace
}  // namespace plovermarch
