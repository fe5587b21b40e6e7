#include "hosts/qt/button_focus.h"

#include <QEvent>
#include <QWidget>

namespace kr::qt {
namespace {

// Shows the focus frame whenever its button takes the focus. A focus given while the window
// was hidden or inactive arrives with the window's activation, and Qt shows no frame for
// that reason of its own.
// It is found again by its name: the class has no meta-object of its own for findChild.
class FrameOnFocusIn : public QObject {
public:
    static constexpr const char* kName = "krFrameOnFocusIn";

    explicit FrameOnFocusIn(QPushButton& button) : QObject(&button) {
        setObjectName(QString::fromLatin1(kName));
        button.installEventFilter(this);
    }

    // The one on button, nullptr when it has none.
    static QObject* Of(const QPushButton& button) {
        return button.findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched == parent()) {
            auto* button = static_cast<QWidget*>(watched);
            button->window()->setAttribute(Qt::WA_KeyboardFocusChange, true);
            button->update();
        }
        return false;
    }
};

} // namespace

void ChainTabOrder(const ButtonList& buttons) {
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        QWidget::setTabOrder(buttons[i - 1].second, buttons[i].second);
    }
}

QPushButton* ButtonToFocus(const ButtonList& buttons, int keepId) {
    const auto takesInput = [](const QPushButton* button) {
        return button->isEnabled() && button->focusPolicy() != Qt::NoFocus;
    };
    if (keepId != 0) {
        for (const auto& [id, button] : buttons) {
            if (id == keepId && takesInput(button)) {
                return button;
            }
        }
    }
    for (const auto& [id, button] : buttons) {
        if (takesInput(button)) {
            return button;
        }
    }
    return nullptr;
}

int FocusedButtonId(const ButtonList& buttons) {
    for (const auto& [id, button] : buttons) {
        // The window's focus widget, whether or not the window is active just now.
        if (button->window()->focusWidget() == button) {
            return id;
        }
    }
    return 0;
}

void FocusWithFrame(QPushButton& button) {
    // Qt shows the frame once the focus has moved by the keyboard; a focus given by the
    // program counts as that here, so the frame is there before the first Tab.
    if (FrameOnFocusIn::Of(button) == nullptr) {
        new FrameOnFocusIn(button); // the button's child
    }
    button.window()->setAttribute(Qt::WA_KeyboardFocusChange, true);
    button.setFocus(Qt::TabFocusReason);
}

void DropButtonFocus(const ButtonList& buttons, QWidget& window) {
    for (const auto& [id, button] : buttons) {
        delete FrameOnFocusIn::Of(*button);
        if (button->window()->focusWidget() == button) {
            button->clearFocus();
        }
    }
    window.setAttribute(Qt::WA_KeyboardFocusChange, false);
}

} // namespace kr::qt
