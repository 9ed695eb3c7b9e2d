#include "listmaker/KeyboardRules.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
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
    for (QAbstractItemView* list : window.findChildren<QAbstractItemView*>())
        list->installEventFilter(rules);
    for (QComboBox* box : window.findChildren<QComboBox*>())
        box->installEventFilter(rules);
}

namespace {

// Alt with a character. Ctrl with Alt is AltGr on some keyboards, which types.
bool isAccessKey(const QKeyEvent& key) {
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
           !key.text().isEmpty() && key.text().at(0).isPrint();
}

} // namespace

bool KeyboardRules::eventFilter(QObject* watched, QEvent* event) {
    const bool chooses =
        qobject_cast<QAbstractItemView*>(watched) || qobject_cast<QComboBox*>(watched);
    // A list or a box would take Alt with a letter as a jump to a name: the access keys
    // come first, and a letter that no control owns does nothing.
    if (chooses &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        isAccessKey(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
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
        // An access key that no enabled control owns comes here as a plain key press.
        if (isAccessKey(*key))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace glimmer
