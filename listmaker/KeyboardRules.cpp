#include "listmaker/KeyboardRules.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace glimmer {

void KeyboardRules::applyTo(QWidget& window) {
    auto* rules = new KeyboardRules(&window);
    for (QPushButton* button : window.findChildren<QPushButton*>())
        button->installEventFilter(rules);
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
        edit->installEventFilter(rules);
}

bool KeyboardRules::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            modifiers == Qt::NoModifier && button->isEnabled()) {
            button->click();
            return true;
        }
    } else if (qobject_cast<QLineEdit*>(watched)) {
        // An access key that no enabled control owns comes here as a plain key press. Ctrl
        // with Alt is AltGr on some keyboards, which types.
        if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
            !key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace glimmer
