/*
 * Decides whether this program may work on an order file, using a lock file beside it and the
 * logon id stored in the file's header. claimOrderFile takes the lock without waiting, reads the
 * header, and then compares the stored id with currentIdentity. When another holder or a different
 * stored id is found, the user is warned and, where allowed, asked whether to take over. The
 * returned Claim owns the lock only when its outcome is Taken.
 */
#include "orders/OrderFileLock.h"

#include <QFile>
#include <QLockFile>
#include <QSysInfo>

#include "platform/Archive.h"
#include "platform/FileVersions.h"
#include "platform/LoginName.h"
#include "platform/Services.h"

namespace qel::orders {
namespace {

// A function-local static, so the source exists on first use; while it is empty, currentIdentity
// falls back to defaultIdentity.
IdentitySource& identitySource() {
    static IdentitySource source;
    return source;
}

}  // namespace

QString defaultIdentity() {
    return platform::loginName() + QLatin1Char('@') + QSysInfo::machineHostName();
}

QString currentIdentity() {
    const IdentitySource& s = identitySource();
    return s ? s() : defaultIdentity();
}

// Returns the replaced source so a caller can restore it afterwards.
IdentitySource setIdentitySource(IdentitySource source) {
    IdentitySource old = std::move(identitySource());
    identitySource() = std::move(source);
    return old;
}

std::optional<OrderFileHeader> readOrderFileHeader(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // The header is small; a generous slice covers the longest texts it may hold.
    const QByteArray head = f.read(64 * 1024);
    if (head.size() < 4) return std::nullopt;
    OrderFileHeader h;
    try {
        ArchiveReader ar(head.constData(), static_cast<std::size_t>(head.size()));
        h.version = ar.readI32();
        h.lastOrderNumber = ar.readI32();
        ReservedHeader reserved;
        reserved.serialize(ar);
        // Only headers above version 20 carry a logon id; older ones leave it empty, which
        // claimOrderFile treats as no owner.
        if (h.version > 20) h.logonId = ar.readStr();
    } catch (const std::exception&) {
        // A version alone still tells a newer file apart.
        if (h.version == 0) return std::nullopt;
        // Once a version was read, the header is kept with whatever numbers came before the
        // failure, but its logon id is dropped.
        h.logonId.clear();
    }
    return h;
}

OrderFileLock::OrderFileLock(const QString& orderFile)
    : m_orderFile(orderFile), m_lock(std::make_unique<QLockFile>(lockPath(orderFile))) {
    // A stale time of zero keeps the lock from being judged stale by age alone; breaking another
    // holder's lock is left to takeOver.
    m_lock->setStaleLockTime(0);
}

OrderFileLock::~OrderFileLock() { release(); }

QString OrderFileLock::lockPath(const QString& orderFile) { return orderFile + QStringLiteral(".lock"); }

OrderFileLock::Result OrderFileLock::tryTake() {
    if (m_lock->isLocked()) return Result::Taken;
    if (m_lock->tryLock(0)) return Result::Taken;
    // LockFailedError means another holder has the lock; any other error, such as being unable to
    // create the file, is reported as Failed.
    return m_lock->error() == QLockFile::LockFailedError ? Result::Held : Result::Failed;
}

bool OrderFileLock::takeOver() {
    if (m_lock->isLocked()) return true;
    // Removes the existing lock file before trying again; claimOrderFile calls this only after the
    // user answered Yes.
    m_lock->removeStaleLockFile();
    return m_lock->tryLock(0);
}

void OrderFileLock::release() {
    if (m_lock && m_lock->isLocked()) m_lock->unlock();
}

bool OrderFileLock::held() const { return m_lock->isLocked(); }

QString OrderFileLock::holderHost() const {
    qint64 pid = 0;
    QString host, app;
    return m_lock->getLockInfo(&pid, &host, &app) ? host : QString();
}

qint64 OrderFileLock::holderPid() const {
    qint64 pid = 0;
    QString host, app;
    return m_lock->getLockInfo(&pid, &host, &app) ? pid : 0;
}

bool OrderFileLock::holderOnThisMachine() const {
    const QString host = holderHost();
    // Lock info that cannot be read counts as this machine, so claimOrderFile offers no take-over
    // for it.
    return host.isEmpty() || host == QSysInfo::machineHostName();
}

Claim claimOrderFile(const QString& orderFile) {
    using platform::MsgButtons;
    using platform::MsgIcon;
    Claim claim;
    auto lock = std::make_unique<OrderFileLock>(orderFile);
    // The lock first, then the header it guards.
    const OrderFileLock::Result taken = lock->tryTake();
    claim.header = readOrderFileHeader(orderFile);
    const QString me = currentIdentity();
    const QString storedId = claim.header ? claim.header->logonId : QString();
    const bool foreignId = !storedId.isEmpty() && storedId != me;

    // Returns true to refuse: always after the warning when take-over is not allowed, otherwise
    // unless the user answers Yes.
    auto refuse = [&](const QString& holder, bool mayTakeOver) {
        platform::messageBox(QStringLiteral("User %1 logged in !!!").arg(holder), MsgButtons::Ok, MsgIcon::Warning);
        if (!mayTakeOver) return true;
        return platform::messageBox(QStringLiteral("Take over the order file anyway ?\n"
                                                   "Answer Yes only when that program is no longer running."),
                                    MsgButtons::YesNo, MsgIcon::Question) != platform::MsgResult::Yes;
    };

    switch (taken) {
        case OrderFileLock::Result::Taken:
            break;
        case OrderFileLock::Result::Failed:
            claim.outcome = Claim::Failed;
            return claim;
        case OrderFileLock::Result::Held: {
            const bool here = lock->holderOnThisMachine();
            QString holder = foreignId ? storedId : lock->holderHost();
            // A holder on this machine is never offered take-over, because refuse then returns
            // true at once; with no foreign id, it is named by host and process, such as "pc1
            // (process 4711)".
            if (here && !foreignId) holder = QStringLiteral("%1 (process %2)").arg(lock->holderHost()).arg(lock->holderPid());
            if (refuse(holder, !here)) {
                claim.outcome = Claim::Refused;
                return claim;
            }
            if (!lock->takeOver()) {
                claim.outcome = Claim::Failed;
                return claim;
            }
            // The question was asked: the stored id is taken over with the lock.
            claim.outcome = Claim::Taken;
            claim.lock = std::move(lock);
            return claim;
        }
    }
    // The lock was free but the file names another id, such as "u1@h1" when this program is
    // "u2@h2"; a No gives Refused, and the lock is released when the unclaimed pointer is
    // destroyed on return.
    if (foreignId && refuse(storedId, true)) {
        claim.outcome = Claim::Refused;
        return claim;  // the lock goes with it
    }
    claim.outcome = Claim::Taken;
    claim.lock = std::move(lock);
    return claim;
}

}  // namespace qel::orders
