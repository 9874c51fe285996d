#pragma once
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;

namespace qel::orders {

// ---- who this program is ----------------------------------------------------
// "user@host": the login name and this machine's host name. It is what goes
// into an order file's logon id and into the "Logon id = " line of a sent order.
QString defaultIdentity();
QString currentIdentity();
using IdentitySource = std::function<QString()>;
// Tests stand in another user or machine; empty puts the real one back.
IdentitySource setIdentitySource(IdentitySource source);

// ---- the header of an order file ---------------------------------------------
struct OrderFileHeader {
    std::int32_t version = 0;
    std::int32_t lastOrderNumber = 0;
    QString logonId;
};
// The version and logon id of an order file without loading its orders.
// None when the file is missing, empty or too short to hold its header.
std::optional<OrderFileHeader> readOrderFileHeader(const QString& path);

// ---- the lock -----------------------------------------------------------------
// "QELOrd.dat.lock" beside the order file, held for as long as the file is in
// use or being written. Locks never go stale by age; a lock left on this
// machine by a program that has ended is taken over silently.
class OrderFileLock {
public:
    explicit OrderFileLock(const QString& orderFile);
    ~OrderFileLock();
    OrderFileLock(const OrderFileLock&) = delete;
    OrderFileLock& operator=(const OrderFileLock&) = delete;

    static QString lockPath(const QString& orderFile);

    enum class Result { Taken, Held, Failed };
    Result tryTake();
    // Removes a lock that cannot be proved stale (another machine's) and takes it.
    bool takeOver();
    void release();
    bool held() const;

    const QString& orderFile() const { return m_orderFile; }
    // Who holds the lock this program could not take.
    QString holderHost() const;
    qint64 holderPid() const;
    bool holderOnThisMachine() const;

private:
    QString m_orderFile;
    std::unique_ptr<QLockFile> m_lock;
};

// ---- claiming an order file ---------------------------------------------------
// Takes the lock of an order file and checks its logon id. Someone else holds
// it when the lock belongs to a running program or the stored id is neither
// empty nor this identity: "User %s logged in !!!" is shown and, when the
// holder cannot be on this machine, the user may take the file over anyway.
struct Claim {
    enum Outcome { Taken, Refused, Failed };
    Outcome outcome = Failed;
    std::unique_ptr<OrderFileLock> lock;  // set when Taken
    std::optional<OrderFileHeader> header;  // the file's header when it could be read
    explicit operator bool() const { return outcome == Taken; }
};
Claim claimOrderFile(const QString& orderFile);

}  // namespace qel::orders
