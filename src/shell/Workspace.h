#pragma once
#include <QString>

#include <memory>

#include "platform/Document.h"
#include "platform/FileVersions.h"
#include "shell/DataFolders.h"

namespace qel {

// The six data files, in the order they are opened.
enum class DataFileKind { Company, Material, MaterialCust, System, Order, Library };

class CCompanyDoc;
class COrderDoc;
class TakeoffServices;
namespace orders {
class OrderFileLock;
}

namespace shell {

// The data of the run as the subsystems see it: the documents by kind, the
// folders, their saves, the order file in use and the window title. The
// program's workspace implements it; the types named here are only named,
// so that this header includes nothing of a subsystem.
class Workspace {
public:
    virtual ~Workspace() = default;

    virtual CDocument* document(DataFileKind kind) const = 0;
    template <class T>
    T* document(DataFileKind kind) const {
        return dynamic_cast<T*>(document(kind));
    }
    virtual CCompanyDoc* company() const = 0;
    virtual COrderDoc* orders() const = 0;

    virtual const DataFolders& folders() const = 0;
    // The take-off and geometry services over these documents and folders.
    virtual TakeoffServices& services() = 0;
    // The versions of the open material, system and order files: the read
    // context of the records of every file opened beside them.
    virtual const FileVersions& versions() const = 0;

    // The save of any kind: deferred, or at once for the company file.
    virtual void requestSave(DataFileKind kind) = 0;
    // Writes one document now; false when it could not be written (its message shown).
    virtual bool saveDocumentNow(DataFileKind kind) = 0;
    // The company's texts changed: what is made from them follows.
    virtual void companyChanged() = 0;

    // The loaded order's number; empty when none.
    virtual QString currentOrderKey() const = 0;
    // The data root's own order file, and whether another one is in use.
    virtual QString rootOrderFile() const = 0;
    virtual bool orderFolderSwitched() const = 0;
    // Putting another order file in use: its document (the old one comes
    // back), its lock (the old one goes) and its folder.
    virtual std::unique_ptr<CDocument> makeOrderDocument() const = 0;
    virtual std::unique_ptr<CDocument> replaceOrderDocument(std::unique_ptr<CDocument> doc) = 0;
    virtual void adoptOrderLock(std::unique_ptr<orders::OrderFileLock> lock) = 0;
    virtual void setOrderFolder(const QString& folder) = 0;

    // The main window's title: the general one now, the general one again
    // shortly (after a dialog's own), or a dialog's own.
    virtual void setGeneralTitle() = 0;
    virtual void requestTitleRefresh() = 0;
    virtual void showTitle(const QString& title) = 0;

protected:
    Workspace() = default;
    Workspace(const Workspace&) = default;
    Workspace& operator=(const Workspace&) = default;
};

}  // namespace shell
}  // namespace qel
