#pragma once

#include <QObject>

class QWidget;

namespace glimmer {

// Keys as every window of the list maker takes them: Enter clicks the focused button (no
// button is the default one), and Alt with a letter reaches the access keys from every
// control: it never types into a text box nor jumps to a name in a list or a box, whether or
// not an enabled control owns that letter.
class KeyboardRules : public QObject {
    Q_OBJECT
public:
    // Watches the window's buttons, text boxes, lists and boxes; owned by the window.
    static void applyTo(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyboardRules(QObject* parent) : QObject(parent) {}
};

} // namespace glimmer
