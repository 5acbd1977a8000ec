#pragma once
// One running application per data folder, so two windows never save over each other's history:
// the first start holds a lock file in the data folder for its whole life and listens on a local
// socket beside it; a later start finds the lock held, asks the first one to bring its window
// forward, and ends. Main thread only.

#include <QObject>
#include <filesystem>
#include <memory>

#include "engine/UniqueFd.h"

class QLocalServer;

namespace plovermarch {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // This process holds the folder's lock; none when another process does (which was then
    // asked to come forward). A folder that cannot hold a lock never keeps the application from
    // starting: the instance then holds nothing.
    static std::unique_ptr<SingleInstance> claim(const std::filesystem::path& folder);

    ~SingleInstance() override;

signals:
    // A later start asked for this window.
    void activationRequested();

private:
    explicit SingleInstance(UniqueFd lock);
    void listen(const std::filesystem::path& folder);

    UniqueFd lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace plovermarch
