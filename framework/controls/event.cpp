#include "framework/controls/event.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QtGlobal>

#include <string>

namespace fw {

namespace {
// A count, not a flag, so that the end of an inner suppressor does not release events an outer one
// still holds back.
int suppressionDepth = 0;

UncaughtHandler& uncaughtHandler() {
    static UncaughtHandler handler;
    return handler;
}
}  // namespace

bool eventsSuppressed() { return suppressionDepth > 0; }

EventSuppressor::EventSuppressor() { ++suppressionDepth; }
EventSuppressor::~EventSuppressor() { --suppressionDepth; }

// An empty handler brings the default reporting back.
void setUncaughtExceptionHandler(UncaughtHandler handler) { uncaughtHandler() = std::move(handler); }

void reportUncaught(std::exception_ptr error) {
    if (auto& h = uncaughtHandler()) {
        h(error);
        return;
    }
    std::string what = "不明なエラー";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    qCritical("Uncaught exception in an event handler: %s", what.c_str());
    showErrorMessage(what);
}

void showErrorMessage(const std::string& text) {
    showErrorMessage("操作を完了できませんでした。", text);
}

void showErrorMessage(const std::string& heading, const std::string& text) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // Not modal: the program goes on, and a later failure updates the same box.
    static QPointer<QMessageBox> box;
    if (!box) {
        box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kestrin"), QString());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setAttribute(Qt::WA_QuitOnClose, false);
        box->setModal(false);
    }
    box->setText(QString::fromStdString(heading));
    box->setInformativeText(QString::fromStdString(text));
    box->show();
    box->raise();
}

}  // namespace fw
