/*
 * Builds and runs the List Maker window: the user picks a drive, folder and files, gathers them
 * with a style into a list of backgrounds, and loads, saves, previews or shows that list. Browsing
 * runs as a chain of signals, where the drive box sets the folder list, the folder list sets the
 * file list, and the file list selects its first file. List work goes through editor_, which
 * shares state_, the list model and the browsing controls with the window. The bitmap path has to
 * be copied from its box into state_ before a load or save, and back afterwards. The display
 * window is a separate object that can outlast this one on screen; its closed hook then ends the
 * program.
 */
#include "listmaker/frmGetFile.h"

#include "listfile/EntryReading.h"
#include "listfile/Style.h"
#include "listmaker/KeyboardRules.h"
#include "listmaker/ListMakerIcon.h"
#include "listmaker/PictureTip.h"
#include "listmaker/ProgramEnd.h"
#include "listmaker/WindowLayout.h"
#include "listmaker/browse/DropListView.h"
#include "listmaker/browse/FileList.h"
#include "listmaker/browse/FolderList.h"
#include "listmaker/browse/WindowBrowsingControls.h"
#include "listmaker/display/DisplayCommands.h"
#include "listmaker/display/QtDisplayTimer.h"
#include "listmaker/display/ShowWindow.h"
#include "listmaker/display/ThumbnailCache.h"
#include "listmaker/display/Twips.h"
#include "listmaker/list/ComDlg.h"
#include "listmaker/list/EntryDelegate.h"
#include "listmaker/list/ListEditor.h"
#include "listmaker/list/ModalFileDialogUser.h"
#include "listmaker/list/WalkProgressDialog.h"
#include "listmaker/readers/DropData.h"
#include "listmaker/readers/PathText.h"
#include "platform/failure/FailurePolicy.h"
#include "platform/messages/MessageRoute.h"
#include "platform/messages/QtMessageSink.h"
#include "platform/messages/StderrMessageSink.h"
#include "platform/os/FileCalls.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace glimmer {
namespace {

// Decodes file-name bytes for display. The bytes themselves stay the key to the file, as a name
// that doesn't decode cleanly may not come back the same from its text.
QString qtText(const std::string& bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

// The way back from typed text, with the same file-name encoding as qtText.
std::string bytesOf(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption,
                        const char* toolTip) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // A null toolTip leaves the button without one; fromUtf8 is not reached.
    if (toolTip)
        button->setToolTip(QString::fromUtf8(toolTip));
    // Enter clicks no button of this window.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The first dropped item, if the drop carries any.
std::optional<std::string> firstItem(const DropData& data) {
    // Stays empty when reading the first item fails, since silent swallows the failure; the drop
    // handlers then return without a change.
    std::optional<std::string> item;
    silent([&] { item = data.Files(1); });
    return item;
}

} // namespace

// The order of these calls matters. The parts attach a model to lstFiles, so the controls come
// first; layout, focus order and descriptions need the finished controls; Form_Load comes last
// because it relies on the connected handlers to fill the lists. programFolder_ and endProgram_
// are moved out of setup here, so later steps have to read the members and not the setup.
frmGetFile::frmGetFile(Setup setup, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      programFolder_(std::move(setup.programFolder)),
      endProgram_(setup.endProgram ? std::move(setup.endProgram) : std::function(endProgramNow)) {
    setObjectName(QStringLiteral("frmGetFile"));
    setWindowTitle(QStringLiteral("List Maker"));
    setWindowIcon(ListMakerIcon::windowIcon());
    createControls(setup);
    createParts(setup);
    placeControls();
    connectHandlers();
    setFocusOrder();
    describeControls();
    addPictureTips();
    KeyboardRules::applyTo(*this);
    Form_Load();
}

// The controls are children of this window, which deletes them; the member pointers only refer to
// them.
void frmGetFile::createControls(const Setup& setup) {
    Drive1 = new DriveList(setup.volumes, this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new FolderList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new FileList(this);
    File1->setObjectName(QStringLiteral("File1"));

    cmdRefrsh = makeButton(this, "cmdRefrsh", "&Refresh", "Refresh the file list");
    cmdPreview = makeButton(this, "cmdPreview", "&Preview Selected File",
                            "See what the selected file will look like as a background");
    cmdAdd = makeButton(this, "cmdAdd", "Add Selected Files &>>",
                        "Add the select file to the list of backgrounds");
    cmdDir = makeButton(this, "cmdDir", "Add Selected &Directory >>",
                        "Add all files under the selected directory to the list of backgrounds");

    optStyleGroup = new QButtonGroup(this);
    const std::array<const char*, 3> styleCaptions = {"Normal", "Mirror Tiled", "Tiled"};
    // The button id, the place in optStyle and the place in the styles table of optStyle_Click are
    // the same number: 0 Normal, 1 Mirror Tiled, 2 Tiled. Reordering one means reordering the
    // others.
    for (int index = 0; index < 3; ++index) {
        auto* option = new QRadioButton(QString::fromUtf8(styleCaptions[index]), this);
        option->setObjectName(QStringLiteral("optStyle(%1)").arg(index));
        optStyleGroup->addButton(option, index);
        optStyle[static_cast<std::size_t>(index)] = option;
    }
    // This marks the button but emits no idClicked, so state_.sPrefix is still unset here;
    // Form_Load sets it to match through optStyle_Click(1).
    optStyle[1]->setChecked(true);
    for (QRadioButton* option : optStyle)
        option->installEventFilter(this);

    cmdRemove = makeButton(this, "cmdRemove", "&<< Remove Selected Files",
                           "Remove the selected file(s) from the list of backgrounds");
    lblPim = new QLabel(QStringLiteral("Where to store the background bitmap file:"), this);
    lblPim->setObjectName(QStringLiteral("lblPim"));
    lblPim->setWordWrap(true);
    lblPim->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtPim = new QLineEdit(this);
    txtPim->setObjectName(QStringLiteral("txtPim"));
    txtPim->setToolTip(QStringLiteral("What path and name to use for the background picture"));
    cmdLoad = makeButton(this, "cmdLoad", "&Load...", "Load a list of backgrounds");
    cmdSave[0] = makeButton(this, "cmdSave(0)", "&Save", "Save the list of backgrounds");
    // There is no file name to save to yet; a Save As turns this on.
    cmdSave[0]->setEnabled(false);
    cmdSave[1] =
        makeButton(this, "cmdSave(1)", "Save As...", "Save the list of backgrounds to a new file");
    cmdCancel = makeButton(this, "cmdCancel", "&Exit", "Derez this program");
    lstFiles = new DropListView(this);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdSlide = makeButton(this, "cmdSlide", "Slideshow &All Files",
                          "Start a slideshow of all files in the list of backgrounds");
    lblTime = new QLabel(QStringLiteral("se&conds"), this);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    txtTime = new QLineEdit(QStringLiteral("4"), this);
    txtTime->setObjectName(QStringLiteral("txtTime"));
    txtTime->setToolTip(QStringLiteral("Number of seconds per file in slideshow"));
    // Two characters limit a number to 99. Nothing here restricts them to digits, so
    // startSlideshow gets the text as typed.
    txtTime->setMaxLength(2);
    txtTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The buddy makes Alt+C in "se&conds" jump to the box. describeControls also uses both buddies
    // to name the boxes, which is the only use of the one for lblPim, as its caption has no "&".
    lblTime->setBuddy(txtTime);
    lblPim->setBuddy(txtPim);
}

// The QWidget base deletes the remaining children after this class's members are gone, and
// lstFilesModel_ is such a member. Deleting the view by hand also takes it off the parent's child
// list, so it isn't deleted twice.
frmGetFile::~frmGetFile() {
    // The view goes before the box whose model and selection it shows.
    delete lstFiles;
    lstFiles = nullptr;
}

// Takes what the setup gives and makes the rest, keeping what it makes in the own... members; the
// plain pointers used below may point at either. Parts that hold references to others are built
// after them.
void frmGetFile::createParts(Setup& setup) {
    std::optional<bool> onStderr;
    // Asked at most once and only if a sink is missing: the first call stores the answer in
    // onStderr, and both sinks then take the same route.
    const auto toStderr = [&onStderr] {
        if (!onStderr)
            onStderr =
                chooseMessageRoute([] {
                    return qtPlatformHasScreen(QGuiApplication::platformName().toStdString());
                }) == MessageRoute::Stderr;
        return *onStderr;
    };
    messages_ = setup.messages;
    if (!messages_) {
        if (toStderr())
            ownMessages_ = std::make_unique<StderrMessageSink>();
        else
            ownMessages_ = std::make_unique<QtMessageSink>(this);
        // messages_ never owns its sink. When the setup gave one, ownMessages_ stays empty and the
        // caller has to keep the sink alive as long as this window.
        messages_ = ownMessages_.get();
    }

    MessageSink* displayMessages = setup.displayMessages;
    DisplayHooks hooks = std::move(setup.displayHooks);
    if (!displayMessages) {
        if (toStderr()) {
            ownDisplayMessages_ = std::make_unique<StderrMessageSink>();
        } else {
            // This sink starts without a parent, because the display window doesn't exist yet and
            // is made anew after a close; the parentMessages hook supplies the current one before
            // a message. A hook from the setup is kept.
            auto sink = std::make_unique<QtMessageSink>();
            if (!hooks.parentMessages)
                hooks.parentMessages = frmShow::parentingTo(*sink);
            // Moving the pointer doesn't move the sink, so the reference passed to parentingTo
            // stays valid.
            ownDisplayMessages_ = std::move(sink);
        }
        displayMessages = ownDisplayMessages_.get();
    }
    DisplayTimer* timer = setup.displayTimer;
    if (!timer) {
        ownDisplayTimer_ = std::make_unique<QtDisplayTimer>();
        timer = ownDisplayTimer_.get();
    }
    // Closed after the list maker's window, the display was the last one: the program ends.
    hooks.closed = [this, given = std::move(hooks.closed)] {
        if (given)
            given();
        // While the list maker is still on screen, closing the display ends nothing. So the Exit
        // button can close the display first and then end the program itself.
        if (!isVisible())
            silent([&] { endProgram_(); });
    };
    show_ = std::make_unique<frmShow>(*displayMessages, *timer, std::move(hooks));

    FileDialogUser* dialogUser = setup.dialogUser;
    if (!dialogUser) {
        ownDialogUser_ = std::make_unique<ModalFileDialogUser>();
        dialogUser = ownDialogUser_.get();
    }
    comDlg_ = std::make_unique<ComDlg>(*dialogUser, this);

    // setModel gives the view a fresh selection model, so the shared selection has to be set after
    // it; the other way round it would be replaced.
    lstFiles->setModel(&lstFilesModel_);
    lstFiles->setSelectionModel(&lstFilesModel_.selection());
    // 100,000 lines lay out at once.
    lstFiles->setUniformItemSizes(true);
    lstFiles->setDefaultDropAction(Qt::CopyAction);
    lstFiles->setItemDelegate(new EntryDelegate(*lstFiles));
    lstFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstFiles->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // The editor keeps working with these parts, so they are made first; in the class they are
    // also declared before editor_, which means it is destroyed before them.
    browsing_ = std::make_unique<WindowBrowsingControls>(*Dir1, *File1);
    editor_ =
        std::make_unique<ListEditor>(state_, *browsing_, lstFilesModel_, *comDlg_, *messages_);
    walkDialog_ = std::make_unique<WalkProgressDialog>(this);
    editor_->setWalkRunner(walkDialog_.get());
    editor_->setFolderOpener(std::move(setup.folderOpener));
    // The starting path, set in state_ first and then brought to the box by showState, the same
    // way as after a load.
    state_.txtPim = os::joinPath(programFolder_, "Pim.bmp");
    showState();
}

// Carries the bitmap path from state_ to its box; takePimText is the way back. pim_ gets the bytes
// first, since it supplies the text shown now and later turns the box's text into bytes again.
void frmGetFile::showState() {
    pim_.set(state_.txtPim);
    txtPim->setText(pim_.shown());
    // A long path shows its end, the file name; nothing is selected.
    txtPim->deselect();
    txtPim->setCursorPosition(int(txtPim->text().size()));
}

void frmGetFile::takePimText() {
    state_.txtPim = pim_.bytesFor(txtPim->text());
}

// Works in three steps: the twips below become pixels with the space each caption needs,
// WindowLayout::arrange settles the final rectangles and the window size, and the results go to
// the controls.
void frmGetFile::placeControls() {
    struct Place {
        QWidget* control;
        int left, top, width, height, column;
    };
    // Positions and sizes are in twips inside the client area of 11970 by 5715. The rightmost edge
    // is that of lblTime, 11100 + 840 = 11940, and the lowest is 5640, as 5325 + 315 or 5250 +
    // 390. The last number is the column, counted from 0 at the left.
    const Place places[] = {
        {Drive1, 75, 5325, 2565, 315, 0},        {Dir1, 75, 150, 2565, 5040, 0},
        {File1, 2700, 75, 3165, 5160, 1},        {cmdRefrsh, 2775, 5325, 1215, 315, 1},
        {cmdPreview, 4125, 5325, 1740, 315, 1},  {cmdAdd, 6075, 75, 2115, 390, 2},
        {cmdDir, 6075, 600, 2115, 390, 2},       {optStyle[0], 6075, 1050, 1215, 240, 2},
        {optStyle[1], 6075, 1350, 1215, 240, 2}, {optStyle[2], 7200, 1050, 915, 240, 2},
        {cmdRemove, 6075, 1800, 2115, 390, 2},   {lblPim, 6075, 2325, 1815, 390, 2},
        {txtPim, 6075, 2775, 2115, 315, 2},      {cmdLoad, 6075, 3375, 2115, 390, 2},
        {cmdSave[0], 6075, 3825, 2115, 390, 2},  {cmdSave[1], 6075, 4275, 2115, 390, 2},
        {cmdCancel, 6075, 5250, 2115, 390, 2},   {lstFiles, 8400, 75, 3465, 5130, 3},
        {cmdSlide, 8400, 5325, 2040, 315, 3},    {lblTime, 11100, 5400, 840, 240, 3},
        {txtTime, 10650, 5325, 390, 285, 3},
    };
    // At 15 twips to a pixel, for example, the client area comes to 798 by 381 pixels and a button
    // 315 twips high to 21.
    const Twips twips = Twips::of(QGuiApplication::primaryScreen());
    std::vector<WindowLayout::Item> items;
    for (const Place& place : places) {
        WindowLayout::Item item;
        item.place = QRect(twips.toPixels(place.left), twips.toPixels(place.top),
                           twips.toPixels(place.width), twips.toPixels(place.height));
        item.column = place.column;
        QWidget* control = place.control;
        // Captions keep the one platform font; their controls make room for them.
        const int textHeight = control->fontMetrics().height();
        // Matches push buttons and radio buttons alike. With a text height of 17 a button asks for
        // 23 pixels, more than the 21 that 315 twips give at 15 twips to a pixel.
        if (qobject_cast<QAbstractButton*>(control)) {
            item.neededWidth = control->sizeHint().width();
            item.neededHeight = textHeight + 6;
        } else if (control == lblPim) {
            // Too tall at its own width: the column's whole width first, then down.
            item.fillsColumn = lblPim->heightForWidth(item.place.width()) > item.place.height();
            // A function and not a number, because wrapped text changes its height with the width
            // that the layout settles on.
            item.heightFor = [this](int width) { return lblPim->heightForWidth(width); };
        } else if (control == lblTime) {
            item.neededWidth = lblTime->sizeHint().width();
            item.neededHeight = textHeight;
        } else if (qobject_cast<QLineEdit*>(control) || control == Drive1) {
            // Only the height depends on the font here; the width stays as placed. The three lists
            // fall through all branches and ask for nothing beyond their place.
            item.neededHeight = textHeight + 4;
        }
        items.push_back(std::move(item));
    }
    const QSize client = WindowLayout::arrange(
        items, QSize(twips.toPixels(clientWidthTwips), twips.toPixels(clientHeightTwips)));
    // Items and places are matched by index, so the loop above has to add exactly one item per
    // place, in the same order.
    for (std::size_t i = 0; i < items.size(); ++i)
        places[i].control->setGeometry(items[i].result);
    // The size comes from the layout and not from the constants, as wide captions may need more
    // room. The window can't be resized, so no layout runs later.
    setFixedSize(client);
}

void frmGetFile::connectHandlers() {
    connect(Drive1, &DriveList::Change, this, &frmGetFile::Drive1_Change);
    connect(Dir1, &FolderList::Change, this, &frmGetFile::Dir1_Change);
    connect(File1, &FileList::PathChange, this, &frmGetFile::File1_PathChange);
    connect(Dir1, &DropListView::Drop, this, &frmGetFile::Dir1_Drop);
    connect(File1, &DropListView::Drop, this, &frmGetFile::File1_Drop);
    connect(lstFiles, &DropListView::Drop, this, &frmGetFile::lstFiles_Drop);
    // idClicked comes from clicks and not from setChecked, so optStyle_Click can check its button
    // without being called again.
    connect(optStyleGroup, &QButtonGroup::idClicked, this, &frmGetFile::optStyle_Click);
    connect(cmdRefrsh, &QPushButton::clicked, this, &frmGetFile::cmdRefrsh_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGetFile::cmdCancel_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmGetFile::cmdAdd_Click);
    connect(cmdDir, &QPushButton::clicked, this, &frmGetFile::cmdDir_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmGetFile::cmdRemove_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &frmGetFile::cmdLoad_Click);
    // clicked carries a checked flag, which a direct connection would hand over as the index; the
    // lambdas pass the position in cmdSave instead.
    connect(cmdSave[0], &QPushButton::clicked, this, [this] { cmdSave_Click(0); });
    connect(cmdSave[1], &QPushButton::clicked, this, [this] { cmdSave_Click(1); });
    connect(cmdPreview, &QPushButton::clicked, this, &frmGetFile::cmdPreview_Click);
    connect(cmdSlide, &QPushButton::clicked, this, &frmGetFile::cmdSlide_Click);
}

void frmGetFile::setFocusOrder() {
    QWidget* const order[] = {Drive1,    Dir1,     File1,       cmdRefrsh,   cmdPreview,
                              cmdAdd,    cmdDir,   optStyle[0], optStyle[1], optStyle[2],
                              cmdRemove, txtPim,   cmdLoad,     cmdSave[0],  cmdSave[1],
                              cmdCancel, lstFiles, cmdSlide,    txtTime};
    // Links neighbours, so 19 controls take 18 calls. They have to run front to back, as each call
    // puts a control right behind the one placed before it.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Both tips share one thumbnail cache. Their lambdas run when a tip is wanted, not now, so they
// read the folder, style and list of that moment.
void frmGetFile::addPictureTips() {
    thumbnails_ = std::make_unique<ThumbnailCache>();
    // A file of the file list looks as it would once added: in the style chosen now.
    new PictureTip(*File1, *thumbnails_, [this](const QModelIndex& index) {
        std::optional<PictureTip::Subject> subject;
        silent([&] {
            const std::string& name = File1->List(index.row());
            // Turns the prefix that optStyle_Click stored back into its style. Normal is what
            // remains when neither of the two other prefixes matches.
            Style style = Style::Normal;
            for (const Style each : {Style::MirrorTiled, Style::Tiled})
                if (state_.sPrefix == stylePrefix(each))
                    style = each;
            // The caption is decoded text, while the path stays in bytes so that it still names
            // the file. If anything here fails, the subject stays empty.
            subject = PictureTip::Subject{qtText(name), os::joinPath(File1->Path(), name), style};
        });
        return subject;
    });
    // An entry of the list in its own style, read as the slideshow reads it.
    new PictureTip(*lstFiles, *thumbnails_, [this](const QModelIndex& index) {
        std::optional<PictureTip::Subject> subject;
        silent([&] {
            const std::string& line = lstFilesModel_.line(index.row());
            const auto entry = readEntryForSlideshow(line);
            // The caption is the line as it stands in the list; the file and style are the parts
            // read out of it.
            subject = PictureTip::Subject{qtText(line), entry.fileName, entry.style};
        });
        return subject;
    });
}

void frmGetFile::describeControls() {
    // What a screen reader says: a caption or a label without its "&", and the tool tip, or
    // for a control without one, what it holds.
    const auto plain = [](QString text) { return text.remove(QLatin1Char('&')); };
    // For example, "Add Selected Files &>>" is read out as "Add Selected Files >>".
    for (auto* button : findChildren<QAbstractButton*>()) {
        button->setAccessibleName(plain(button->text()));
        button->setAccessibleDescription(button->toolTip());
    }
    // Has to follow the loop above, which gave these buttons their empty tool tip as description.
    for (QRadioButton* option : optStyle)
        option->setAccessibleDescription(QStringLiteral("The style of the files added next"));
    for (QLabel* label : {lblPim, lblTime}) {
        label->setAccessibleName(plain(label->text()));
        label->setAccessibleDescription(label->buddy() ? label->buddy()->toolTip() : QString());
        if (QWidget* buddy = label->buddy()) {
            // The box takes its label's text as name, so txtTime is announced as "seconds".
            buddy->setAccessibleName(plain(label->text()));
            buddy->setAccessibleDescription(buddy->toolTip());
        }
    }
    const struct {
        QWidget* control;
        const char* name;
        const char* description;
    } unlabelled[] = {
        {Drive1, "Drive", "The drive whose folders are shown"},
        {Dir1, "Folders", "The folders of the drive; a double click opens one"},
        {File1, "Files", "The files of the open folder"},
        {lstFiles, "List of backgrounds", "The files of the list of backgrounds, in their order"},
    };
    for (const auto& each : unlabelled) {
        each.control->setAccessibleName(QString::fromUtf8(each.name));
        each.control->setAccessibleDescription(QString::fromUtf8(each.description));
    }
}

bool frmGetFile::eventFilter(QObject* watched, QEvent* event) {
    // Tab enters the style group at its checked option, whichever comes first in the order.
    if (event->type() == QEvent::FocusIn) {
        // The cast holds because the event type was checked as FocusIn just before.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        auto* option = qobject_cast<QRadioButton*>(watched);
        QAbstractButton* checked = optStyleGroup->checkedButton();
        // Only Tab and Shift+Tab are redirected; a mouse click may still land on another option.
        // The test against checked also ends the recursion: setFocus below sends a new FocusIn to
        // the checked option, which passes straight through.
        if (option && checked && option != checked &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            checked->setFocus(reason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Opens the volume of the program folder and fills the lists through the browsing handlers. If the
// drive can't be set, the box keeps its volume and the lists are filled from that.
void frmGetFile::Form_Load() {
    silent([&] { Drive1->setDrive(programFolder_); });
    // Again in any case: the box may have shown that volume already.
    Drive1_Change();
    optStyle_Click(1);
}

// silent returns false when its callback failed, which is what triggers the step back to the drive
// of the folder still shown.
void frmGetFile::Drive1_Change() {
    // A volume that can't be read leaves the lists where they were, and the box with them.
    if (!silent([&] { Dir1->setPath(Drive1->Drive()); }))
        silent([&] { Drive1->showDriveOf(Dir1->Path()); });
}

void frmGetFile::Dir1_Change() {
    // Kept apart from the next step, so a folder whose files can't be listed doesn't stop the
    // drive box from following.
    silent([&] { File1->setPath(Dir1->Path()); });
    // The box follows a folder opened on another volume, without a drive change of its own.
    silent([&] { Drive1->showDriveOf(Dir1->Path()); });
}

void frmGetFile::File1_PathChange() {
    silent([&] {
        if (File1->ListCount() > 0)
            File1->setSelected(0, true);
    });
}

void frmGetFile::cmdRefrsh_Click() {
    silent([&] {
        File1->Refresh();
        // With one file or none, the current line stays as Refresh left it.
        if (File1->ListCount() > 1)
            File1->setListIndex(0);
    });
}

void frmGetFile::optStyle_Click(int index) {
    static constexpr Style styles[] = {Style::Normal, Style::MirrorTiled, Style::Tiled};
    // Guards both the styles table and optStyle, which have three places each.
    if (index < 0 || index > 2)
        return;
    // The one place in this window that sets the prefix. Preview and the file list's picture tip
    // read it from state_, and the editor shares the same state_.
    state_.sPrefix = std::string(stylePrefix(styles[index]));
    // Changes nothing after a click, but keeps button and prefix together when Form_Load calls
    // this directly.
    optStyle[static_cast<std::size_t>(index)]->setChecked(true);
}

// Opens the first dropped item as a folder; further items of the drop are ignored.
void frmGetFile::Dir1_Drop(const DropData& data) {
    const auto item = firstItem(data);
    if (!item)
        return;
    silent([&] { Dir1->setPath(*item); });
}

void frmGetFile::File1_Drop(const DropData& data) {
    const auto item = firstItem(data);
    if (!item)
        return;
    // The drive goes first, because its change moves the folder list as well; set last, it would
    // undo the folder opened in the next step. That step runs even if this one fails.
    silent([&] { Drive1->setDrive(*item); });
    silent([&] { Dir1->setPath(PathText::containingFolder(*item)); });
}

void frmGetFile::cmdCancel_Click() {
    // The display goes with the program, also where ending the program is replaced.
    silent([&] { show_->close(); });
    // A separate step, so a display that fails to close doesn't keep the program running.
    silent([&] { endProgram_(); });
}

void frmGetFile::closeEvent(QCloseEvent* event) {
    // A display left open stays until its user closes it; then the program ends. It takes
    // the keyboard at once, so Esc, Prev and Next work without a click on it first.
    // Asked once this window is hidden: the window manager moves the focus on an unmap.
    QWidget::closeEvent(event);
    if (QWidget* display = show_ ? show_->window() : nullptr) {
        // Qt hides the window only after closeEvent returns, so the zero delay moves this past the
        // hide. With display as the context object, the call is dropped if that window is
        // destroyed first.
        QTimer::singleShot(0, display, [display] {
            display->raise();
            display->activateWindow();
        });
    }
}

void frmGetFile::keyPressEvent(QKeyEvent* event) {
    // The cancel button: Esc that no control of the window took for itself. An open
    // drop-down list or popup is a window of its own and takes its Esc first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // Goes through the button, so Esc and a click on Exit take the same path. Esc with a
        // modifier is left to the base class.
        cmdCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The list operations apply their own failure policies and let nothing out.
void frmGetFile::cmdAdd_Click() {
    // Needs no arguments: the editor was given the browsing controls and state_ when it was built,
    // and finds the selection and the style there.
    editor_->addSelectedFiles();
}

void frmGetFile::cmdDir_Click() {
    editor_->addSelectedDirectory();
}

void frmGetFile::cmdRemove_Click() {
    editor_->removeSelected();
}

void frmGetFile::lstFiles_Drop(const DropData& data) {
    editor_->dropOnList(data);
}

void frmGetFile::cmdLoad_Click() {
    // A load that can't open its file changes nothing, so the box keeps what was typed.
    takePimText();
    editor_->load();
    // Shows whatever path state_ holds now, whether the load replaced it or left the typed one.
    showState();
}

void frmGetFile::cmdSave_Click(int index) {
    // The editor works on state_ and never sees the box, so a path typed just before has to be
    // copied first or the old one would be saved.
    takePimText();
    if (index == 0) {
        editor_->save();
    } else {
        editor_->saveAs();
        // Only a Save As changes it: enabled once a name was taken, never disabled again.
        cmdSave[0]->setEnabled(state_.saveEnabled);
    }
    showState();
}

// The failure handler for preview and slideshow, which unlike the list operations can let a
// failure out. It uses the list maker's own sink, not the display's.
void frmGetFile::report(const Failure& failure) {
    messages_->show(failure.description(), MessageIcon::None, ListEditor::kTitle);
}

void frmGetFile::cmdPreview_Click() {
    guarded([this](const Failure& f) { report(f); },
            [this] {
                std::optional<std::string> first;
                for (int i = 0; i < File1->ListCount() && !first; ++i) {
                    if (File1->Selected(i))
                        first = File1->List(i);
                }
                previewSelected(*show_, File1->Path(), first, state_.sPrefix);
            });
}

void frmGetFile::cmdSlide_Click() {
    guarded([this](const Failure& f) { report(f); },
            [this] {
                std::string seconds = bytesOf(txtTime->text());
                startSlideshow(*show_, state_.cNames, seconds, *messages_);
                // Puts back what startSlideshow left in seconds, so the box agrees with it. A
                // failure leaves the block before this line, and the box then keeps what was
                // typed.
                txtTime->setText(qtText(seconds));
            });
}

} // namespace glimmer
