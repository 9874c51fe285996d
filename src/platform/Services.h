#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include "platform/LongWork.h"  // workStep() reaches the work from any loop

class QObject;

namespace qel::platform {

// ---- message boxes ---------------------------------------------------------
// Texts are always shown as plain text. Tests install a scripted service
// that records every text and answers from a script.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgResult { Ok, Cancel, Yes, No };

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgResult show(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& caption) = 0;
};

MsgResult messageBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                     const QString& caption = QString());
// "Are you sure ?" and the like: true when the user said Yes.
bool askYesNo(const QString& text, MsgIcon icon = MsgIcon::Question);
MessageService* setMessageService(MessageService* service);  // returns the previous one

// ---- clock -----------------------------------------------------------------
QDateTime now();
using ClockSource = std::function<QDateTime()>;
ClockSource setClock(ClockSource clock);  // empty: the real clock

// ---- one-shot timers -------------------------------------------------------
// A timer is named by its owner and a number. Starting a timer that is
// already pending does not queue a second run.
class TimerService {
public:
    virtual ~TimerService() = default;
    virtual void start(const QObject* owner, int id, int ms, std::function<void()> fn) = 0;
    virtual void cancel(const QObject* owner, int id) = 0;
    virtual bool isPending(const QObject* owner, int id) const = 0;
    // While long work runs the timers wait, but those of `keep` (the work's
    // own); held timers run once the last hold is released.
    virtual void hold(const QObject* keep) { (void)keep; }
    virtual void release(const QObject* keep) { (void)keep; }
};
TimerService& timers();
TimerService* setTimerService(TimerService* service);  // nullptr: the real timers

// ---- file and folder pickers -----------------------------------------------
// An empty result means the user cancelled.
class PickerService {
public:
    virtual ~PickerService() = default;
    virtual QString openFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    // Several files at once; by default the single-file picker's answer.
    virtual QStringList openFiles(const QString& caption, const QString& dir, const QString& filter) {
        const QString one = openFile(caption, dir, filter);
        return one.isEmpty() ? QStringList() : QStringList{one};
    }
    virtual QString saveFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString folder(const QString& caption, const QString& dir) = 0;
};
PickerService& pickers();
PickerService* setPickerService(PickerService* service);

// ---- starting programs and opening folders ---------------------------------
// A program is started detached with its arguments as they are: never
// through a shell, never from one command string. Tests install a service
// that records what would start.
class ProgramService {
public:
    virtual ~ProgramService() = default;
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
    // Shows a folder in the desktop's file manager.
    virtual bool openFolder(const QString& folder) = 0;
    // Opens a file with the desktop's program for its kind; false when
    // none could be started.
    virtual bool openFile(const QString& file) = 0;
};
ProgramService& programs();
ProgramService* setProgramService(ProgramService* service);  // nullptr: the real one

}  // namespace qel::platform
