/*
 * A lock file decides which process owns a data folder, and a local socket lets a later start
 * reach the owner. claim runs takeLock first, then either asks the owner to come forward and
 * returns null, or builds an instance, which listens if it got the lock. The lock lives as long as
 * the descriptor in lock_.
 */
#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include <QLocalServer>
#include <QLocalSocket>

#include "data/DataFolder.h"

namespace plovermarch {
namespace {

constexpr int socketTimeoutMs = 2000;

std::filesystem::path lockPath(const std::filesystem::path& folder) {
    return folder / "plovermarch.lock";
}

QString socketName(const std::filesystem::path& folder) {
    return QString::fromStdString((folder / "plovermarch.socket").string());
}

struct LockAttempt {
    UniqueFd held;  // invalid when the lock is not ours
    bool heldElsewhere = false;
};

LockAttempt takeLock(const std::filesystem::path& folder) {
    makeDataFolder(folder);
    UniqueFd file(::open(lockPath(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!file.valid()) return {};
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        // errno is read before `file` is closed on return, which could change it. An error other
        // than EWOULDBLOCK leaves heldElsewhere false, so claim still returns an instance.
        return {UniqueFd(), errno == EWOULDBLOCK};
    }
    return {std::move(file), false};
}

void askToComeForward(const std::filesystem::path& folder) {
    QLocalSocket socket;
    socket.connectToServer(socketName(folder));
    // This wait and the one for the write block the later start, for up to about 4 seconds
    // together.
    if (!socket.waitForConnected(socketTimeoutMs)) return;
    socket.write("activate\n");
    socket.waitForBytesWritten(socketTimeoutMs);
    socket.disconnectFromServer();
}

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::claim(const std::filesystem::path& folder) {
    LockAttempt lock = takeLock(folder);
    if (lock.heldElsewhere) {
        askToComeForward(folder);
        return nullptr;
    }
    std::unique_ptr<SingleInstance> instance(new SingleInstance(std::move(lock.held)));
    // Without the lock another process may own the socket, and listen() would remove its file.
    if (instance->lock_.valid()) instance->listen(folder);
    return instance;
}

SingleInstance::SingleInstance(UniqueFd lock) : lock_(std::move(lock)) {}

SingleInstance::~SingleInstance() {
    if (server_ != nullptr) server_->close();
}

void SingleInstance::listen(const std::filesystem::path& folder) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Only the holder of the lock listens, so a socket file left here is a dead process's.
    QLocalServer::removeServer(socketName(folder));
    // Without the socket a later start still stops at the lock; it just cannot raise this window.
    (void)server_->listen(socketName(folder));
    connect(server_, &QLocalServer::newConnection, this, [this] {
        // One signal can stand for several waiting peers, so the queue is drained. The connection
        // itself is the request; the bytes sent are not read.
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            emit activationRequested();
        }
    });
}

}  // namespace plovermarch
