#pragma once

#include <QObject>

class QWidget;

namespace glimmer {

// Keys as every window of the list maker takes them: Enter clicks the focused button (no
// button is the default one), and Alt with a letter never types into a text box, whether or
// not an enabled control owns that letter.
class KeyboardRules : public QObject {
    Q_OBJECT
public:
    // Watches the window's buttons and text boxes; owned by the window.
    static void applyTo(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyboardRules(QObject* parent) : QObject(parent) {}
};

} // namespace glimmer
