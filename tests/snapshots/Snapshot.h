#pragma once
// Views rendered to PNG for review by `make snapshots`. Each file of this folder registers its
// views with a Snapshot::Registration at namespace scope; the runner renders every one in the
// light and the dark appearance.

#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plovermarch::snapshots {

struct Snapshot {
    std::string name;  // file name stem: "<name>-light.png", "<name>-dark.png"
    QSize size;        // the window size; an invalid size takes the view's size hint
    std::function<std::unique_ptr<QWidget>()> make;
};

std::vector<Snapshot>& registry();

struct Registration {
    Registration(std::string name, QSize size, std::function<std::unique_ptr<QWidget>()> make) {
        registry().push_back({std::move(name), size, std::move(make)});
    }
};

}  // namespace plovermarch::snapshots
