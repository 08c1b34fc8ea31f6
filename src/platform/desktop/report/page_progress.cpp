#include "platform/desktop/report/page_progress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>

#include <fmt/core.h>

#include "platform/desktop/desktop.h"

namespace dezor {

PageProgress::PageProgress(std::string_view doing, int pages)
    : doing_(doing), pages_(pages), window_(std::make_unique<QProgressDialog>(window_in_front())) {
    window_->setWindowTitle(to_qt(doing));
    window_->setWindowModality(Qt::ApplicationModal);
    window_->setCancelButtonText("Cancelar");
    // Stopped by a click or by Escape. A long report takes a while, and an Enter pressed again meanwhile by a clerk who
    // saw nothing happen after "Aceptar", with the keyboard on "Cancelar", stopped the pages just asked for.
    window_->findChild<QPushButton*>()->setFocusPolicy(Qt::NoFocus);
    window_->setRange(0, pages);
    window_->setMinimumDuration(0);
    window_->setAutoReset(false);
    window_->setAutoClose(false);
    window_->setMinimumWidth(360);
    window_->show();
}

PageProgress::~PageProgress() = default;

bool PageProgress::goes_on_to(int number) {
    if (window_->wasCanceled()) return false;
    window_->setLabelText(to_qt(fmt::format("{} la página {} de {}", doing_, number, pages_)));
    window_->setValue(number - 1);
    // The screen is painted anew, and a click on "Cancelar" is taken, while the pages are drawn.
    QCoreApplication::processEvents();
    return !window_->wasCanceled();
}

}  // namespace dezor
