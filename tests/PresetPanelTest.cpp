/*
 * Tests the preset panel against a real processor whose presets lie in a temporary home folder.
 * Control passes through atomics on the processor. A pick, a typed name or RANDOM sets a request
 * there, and an audio block then carries out a pick. In the other direction, presetListChanged
 * tells the panel's next tick to refill the box. Many tests therefore depend on the order of
 * tick(), message delivery and runBlock(), and they deliver queued messages by hand to put a tick
 * before a change message.
 */
#include "PanelFixture.h"
#include "PersistenceHelpers.h"
#include "PresetComponent.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace
{
    // The two share their RGB part and differ in alpha, 0xff against 0x5d (93 of 255), so a check
    // fails when the hue is right but the opacity is not.
    const juce::Colour accent { 0xff6495ed };
    const juce::Colour translucentAccent { 0x5d6495ed };

    /** A preset file's bytes with the given name and one value. */
    std::string presetText (const std::string& name, const std::string& filterMorph = "0.5")
    {
        // The name goes in unescaped, so it must not hold quotes, ampersands or angle brackets.
        // The text ends in CR LF, which the size test below relies on when it inserts padding
        // before the last two bytes.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n \r\n<QUELLARN_PRESET PresetName=\""
               + name + "\" FilterMorph=\"" + filterMorph + "\"/>\r\n";
    }

    juce::File toFile (const std::filesystem::path& path)   { return juce::File (path.string()); }

    class PresetPanelTest  : public PanelFixture<PresetComponent>
    {
    protected:
        /** Puts these presets into the folder, then starts a processor that lists them. */
        void startWith (std::initializer_list<const char*> presetNames)
        {
            // The files have to be there before the restart: one written later stays out of the
            // list until something makes the processor list the folder again.
            for (auto* name : presetNames)
                writeBytes (home.presetFolder() / (std::string (name) + ".qvp"), presetText (name));

            restart();
        }

        juce::ComboBox& box() const   { return child<juce::ComboBox> ("preset box"); }

        /** The box's items as "id:text". */
        std::vector<std::string> items() const
        {
            // Ids start at 1 because a ComboBox keeps 0 for "nothing selected". Item id n
            // therefore stands for preset index n - 1: "2:Lead" is preset 1.
            std::vector<std::string> result;

            for (int i = 0; i < box().getNumItems(); ++i)
                result.push_back (std::to_string (box().getItemId (i)) + ":" + box().getItemText (i).toStdString());

            return result;
        }

        /** Types into the box's text and ends the typing as leaving the field does; the
            box's change message stays queued. */
        void typeWithoutDelivering (const juce::String& text)
        {
            // An editable ComboBox shows its text in a Label child, which has no accessor, so it
            // is found by type.
            for (auto* c : box().getChildren())
            {
                if (auto* label = dynamic_cast<juce::Label*> (c))
                {
                    // setText sends no notification of its own, and hideEditor (false) keeps the
                    // typed text where true would discard it. The change thus comes from the
                    // closing of the editor, as it does for a user.
                    label->showEditor();
                    // A failed ASSERT leaves this helper but not the test that called it, which
                    // runs on.
                    ASSERT_NE (label->getCurrentTextEditor(), nullptr);
                    label->getCurrentTextEditor()->setText (text, false);
                    label->hideEditor (false);
                    return;
                }
            }

            FAIL() << "the box has no text field";
        }

        void resetRequest()
        {
            // Clears what an earlier pick left, so that a later check cannot pass on it. Index 0
            // also differs from the 1 and -1 that the tests expect next.
            processor->presetChangeRequested.store (false);
            processor->requestedPresetIndex.store (0);
        }
    };
}

TEST_F (PresetPanelTest, PanelHasItsChildrenAndColours)
{
    EXPECT_EQ (panel->getName(), "Preset Component");
    // Each row gives name, text and bounds. A label and its button share the same bounds: the
    // label carries the word, and the button's own text is empty.
    expectChildren ({ { "group",         "PRESETS", { 0, 0, 200, 200 } },
                      { "random label",  "RANDOM",  { 20, 150, 160, 30 } },
                      { "random button", "",        { 20, 150, 160, 30 } },
                      { "show label",    "SHOW",    { 20, 110, 160, 30 } },
                      { "show button",   "",        { 20, 110, 160, 30 } },
                      { "save label",    "SAVE",    { 20, 70, 160, 30 } },
                      { "save button",   "",        { 20, 70, 160, 30 } },
                      { "preset box",    "",        { 20, 30, 160, 30 } } });

    for (auto* name : { "random label", "show label", "save label" })
    {
        const auto& label = child<juce::Label> (name);
        // Alpha is 0 here, so the outline is fully transparent although its RGB part matches the
        // accent.
        EXPECT_EQ (label.findColour (juce::Label::outlineColourId), juce::Colour (0x006495ed)) << name;
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), 16.0f) << name;
    }

    for (auto* name : { "random button", "show button", "save button" })
    {
        const auto& button = child<juce::TextButton> (name);
        EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), translucentAccent) << name;
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), accent) << name;
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), accent) << name;
    }

    // SAVE and RANDOM toggle when clicked, which is what keeps them lit until a tick turns them
    // off. SHOW does not toggle.
    EXPECT_TRUE (child<juce::TextButton> ("save button").getClickingTogglesState());
    EXPECT_TRUE (child<juce::TextButton> ("random button").getClickingTogglesState());
    EXPECT_FALSE (child<juce::TextButton> ("show button").getClickingTogglesState());

    EXPECT_TRUE (box().isTextEditable());
    EXPECT_EQ (box().getTextWhenNothingSelected(), "Init");
    EXPECT_EQ (box().getNumItems(), 0) << "the first tick fills it";

    const int accentIds[] = { juce::TextEditor::outlineColourId, juce::TextEditor::highlightColourId,
                              juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId,
                              juce::ComboBox::textColourId, juce::ComboBox::outlineColourId };

    for (auto id : accentIds)
        EXPECT_EQ (box().findColour (id), accent) << id;

    EXPECT_EQ (box().findColour (juce::TextEditor::highlightedTextColourId), juce::Colour (0xff383838));
}

TEST_F (PresetPanelTest, BoxFillsOnTheFirstTickAndRefillsOnlyWhenTheListChanged)
{
    startWith ({ "Bass", "Lead", "Pad" });
    EXPECT_TRUE (items().empty());

    tick();
    EXPECT_EQ (items(), (std::vector<std::string> { "1:Bass", "2:Lead", "3:Pad" }));
    // No preset is called Init, so the name stands in the box as free text and the selected id
    // stays 0.
    EXPECT_EQ (box().getText(), "Init");
    EXPECT_EQ (box().getSelectedId(), 0);
    // The tick that takes the list also clears the flag. Left set, it would make each later tick
    // rebuild the box.
    EXPECT_FALSE (processor->presetListChanged.load());

    // A file added behind the processor's back shows only after the next listing.
    writeBytes (home.presetFolder() / "Keys.qvp", presetText ("Keys"));
    tick();
    EXPECT_EQ (box().getNumItems(), 3);

    // An empty File is what a cancelled dialog hands over. Nothing is saved, but the folder is
    // listed again and the flag is set, which makes this a handy way to trigger a relisting.
    processor->savePresetAs (juce::File());
    tick();
    // Keys sorts into second place and moves Lead from id 2 to 3 and Pad from 3 to 4. Ids are
    // positions, so one taken before a refill may mean another preset afterwards.
    EXPECT_EQ (items(), (std::vector<std::string> { "1:Bass", "2:Keys", "3:Lead", "4:Pad" }));
    EXPECT_EQ (box().getText(), "Init") << "the refill keeps the name shown";
}

TEST_F (PresetPanelTest, BoxShowsTheCurrentNameAfterALoad)
{
    startWith ({ "Bass", "Lead", "Pad" });
    // Both files lie outside the preset folder, so the list keeps its three items. Their file
    // names differ from their PresetName, which shows that the box takes the name from inside the
    // file.
    writeBytes (home.path / "elsewhere.qvp", presetText ("Pad"));
    writeBytes (home.path / "renamed.qvp", presetText ("Night"));
    tick();

    ASSERT_TRUE (processor->loadPreset (toFile (home.path / "elsewhere.qvp")));
    tick();
    EXPECT_EQ (box().getText(), "Pad");
    // The loaded name matches the third item, so that item becomes selected although the file came
    // from elsewhere.
    EXPECT_EQ (box().getSelectedId(), 3);

    ASSERT_TRUE (processor->loadPreset (toFile (home.path / "renamed.qvp")));
    tick();
    // Night matches no item: the text changes, and the id has to fall from 3 back to 0 instead of
    // leaving Pad ticked.
    EXPECT_EQ (box().getText(), "Night");
    EXPECT_EQ (box().getSelectedId(), 0);
}

TEST_F (PresetPanelTest, EmptyFolderShowsTheNameAndNoChoices)
{
    startWith ({});
    tick();

    EXPECT_EQ (box().getNumItems(), 0);
    EXPECT_EQ (box().getText(), "Init");
    EXPECT_EQ (box().getTextWhenNoChoicesAvailable(), "(no choices)");
}

TEST_F (PresetPanelTest, PickRequestsItsIndexEvenWhenATickComesFirst)
{
    startWith ({ "Bass", "Lead", "Pad" });
    tick();

    // A pick from the menu; a tick arrives before its change message does.
    box().setSelectedId (2, juce::sendNotificationAsync);
    // The change message is still queued, and the processor's current name is still Init. If this
    // tick put that name back into the box, the message would then find nothing selected and the
    // pick would be lost.
    tick();
    EXPECT_FALSE (processor->presetChangeRequested.load());
    EditorTest::dispatchPendingMessages();

    EXPECT_TRUE (processor->presetChangeRequested.load());
    // Item id 2 becomes preset index 1.
    EXPECT_EQ (processor->requestedPresetIndex.load(), 1);
    // The name changes with the pick itself, while the request is still waiting for an audio
    // block. Otherwise the next tick would put Init back into the box until the load was done.
    EXPECT_EQ (processor->getCurrentPresetName(), "Lead");

    tick();
    EXPECT_EQ (box().getSelectedId(), 2);
    EXPECT_EQ (box().getText(), "Lead");
}

TEST_F (PresetPanelTest, PickingTheShownItemAgainRequestsItAgain)
{
    startWith ({ "Bass", "Lead", "Pad" });
    tick();

    // The list's pick as the framework delivers it: the box takes the id (sending a
    // change only when it differs), then the item's action runs.
    const auto pick = [this] (int id)
    {
        box().setSelectedId (id, juce::sendNotificationAsync);

        // The action is posted, not called, so it runs after the change message queued just above.
        // The menu is read afresh for each pick, because a refill replaces its items; an item
        // without an action is passed over.
        for (juce::PopupMenu::MenuItemIterator item (*box().getRootMenu()); item.next();)
            if (item.getItem().itemID == id && item.getItem().action != nullptr)
                juce::MessageManager::callAsync (item.getItem().action);

        EditorTest::dispatchPendingMessages();
    };

    // The id goes from 0 to 2 here, so this first pick also sends an ordinary change message.
    pick (2);
    ASSERT_TRUE (processor->presetChangeRequested.load());
    // One audio block carries out the request and loads Lead.qvp.
    runBlock();
    ASSERT_EQ (processor->getCurrentPresetName(), "Lead");
    tick();
    ASSERT_EQ (box().getSelectedId(), 2) << "the box shows Lead, ticked";

    // The user turns a knob, then picks Lead again: it loads again.
    processor->setParameter (FilterMorph, 0.9f);
    // The box already holds id 2, so the next pick sends no change message. With the request
    // cleared first, the item's own action is what has to set it again.
    resetRequest();
    pick (2);
    EXPECT_TRUE (processor->presetChangeRequested.load());
    EXPECT_EQ (processor->requestedPresetIndex.load(), 1);
    runBlock();
    // The value is back from 0.9 to the 0.5 in the file, so the preset was loaded again and not
    // merely requested.
    EXPECT_FLOAT_EQ (processor->getParameter (FilterMorph), 0.5f);

    // Once the list has been refilled too.
    processor->presetListChanged.store (true);
    // The refill builds new menu items, and each needs its action attached again. If that happened
    // just once, the pick below would request nothing.
    tick();
    resetRequest();
    pick (2);
    EXPECT_TRUE (processor->presetChangeRequested.load());
    EXPECT_EQ (processor->requestedPresetIndex.load(), 1);
}

TEST_F (PresetPanelTest, TypedNamesRequestNothingAndBecomeTheCurrentName)
{
    startWith ({ "Bass", "Lead", "Pad" });
    tick();

    // A new name, one with path parts that lead out of the folder, and one that differs from the
    // listed Bass by a trailing space and so must not select it.
    const juce::String typed[] = { "Night", "../../outside", "Bass " };

    for (const auto& name : typed)
    {
        SCOPED_TRACE (name.toStdString());
        resetRequest();

        typeWithoutDelivering (name);
        // The typed text is in the box, but its change message has not arrived, so the processor
        // still holds the previous name.
        tick();
        EXPECT_EQ (box().getText(), name) << "a tick keeps what the user typed";
        EditorTest::dispatchPendingMessages();

        EXPECT_TRUE (processor->presetChangeRequested.load());
        // The request flag does go up, but index -1 names no preset: getPresetFile (-1) gives an
        // empty File, so there is nothing to load.
        EXPECT_EQ (processor->requestedPresetIndex.load(), -1);
        EXPECT_EQ (processor->getCurrentPresetName(), name) << "passed on as typed";

        tick();
        EXPECT_EQ (box().getText(), name);
        EXPECT_EQ (box().getSelectedId(), 0);

        // The current name may hold any text. It is getPresetPath that makes a file name of it, so
        // even "../../outside" yields a file directly in the preset folder.
        const auto proposal = processor->presetList.getPresetPath (processor->getCurrentPresetName());
        EXPECT_EQ (proposal.getParentDirectory(), toFile (home.presetFolder()));
    }

    EXPECT_EQ (processor->presetList.getPresetPath ("Night"), toFile (home.presetFolder() / "Night.qvp"));
}

TEST_F (PresetPanelTest, SavedPresetJoinsTheBoxAsTheCurrentName)
{
    startWith ({ "Bass", "Pad" });
    tick();

    processor->setCurrentPresetName ("Lead");
    ASSERT_TRUE (processor->savePresetAs (toFile (home.presetFolder() / "Lead.qvp")));
    tick();

    EXPECT_EQ (items(), (std::vector<std::string> { "1:Bass", "2:Lead", "3:Pad" }));
    // Before the refill id 2 was Pad, so the tick has to rebuild the list before it selects the
    // current name.
    EXPECT_EQ (box().getSelectedId(), 2);
    EXPECT_TRUE (std::filesystem::is_regular_file (home.presetFolder() / "Lead.qvp"));
}

TEST_F (PresetPanelTest, RandomSetsTheRequestAndLightsUntilTheNextTick)
{
    auto& random = child<juce::TextButton> ("random button");

    click (random);
    // The click toggles the button on and sets the request; the tick then turns off the light.
    EXPECT_TRUE (random.getToggleState());
    EXPECT_TRUE (processor->randomPresetRequested.load());

    tick();
    EXPECT_FALSE (random.getToggleState());

    // Twice within one tick period: dark again, and still the one request.
    processor->randomPresetRequested.store (false);
    click (random);
    click (random);
    EXPECT_FALSE (random.getToggleState());
    // The second click turns the light off but must not withdraw the request, which therefore
    // cannot follow the toggle state.
    EXPECT_TRUE (processor->randomPresetRequested.load());
}

TEST_F (PresetPanelTest, DropLoadsOnlyAFirstFileThatIsAReadablePreset)
{
    const auto drops = home.path / "drops";
    // x.qvp and y.qvp carry different names, so the name afterwards tells which of two dropped
    // files was loaded. x.QVP is a separate file where the file system distinguishes case.
    writeBytes (drops / "x.qvp", presetText ("Dropped"));
    writeBytes (drops / "y.qvp", presetText ("Second"));
    writeBytes (drops / "x.QVP", presetText ("Dropped"));
    writeBytes (drops / "y.txt", presetText ("Dropped"));
    std::filesystem::create_directories (drops / "folder.qvp");
    ASSERT_EQ (mkfifo ((drops / "pipe.qvp").c_str(), 0600), 0);
    // The link's own name ends in .qvp, but it leads to a character device, so judging the
    // extension alone would let it through.
    std::filesystem::create_symlink ("/dev/null", drops / "device.qvp");

    // A valid preset padded with spaces up to the 1 MB limit, and one byte beyond it.
    const auto padded = [] (size_t size)
    {
        auto text = presetText ("Dropped");
        // The spaces go after the closing "/>" and before the final CR LF, where XML allows white
        // space, so both files differ in size alone. The size asked for must be at least that of
        // the plain text, or the unsigned subtraction wraps.
        text.insert (text.size() - 2, size - text.size(), ' ');
        return text;
    };
    writeBytes (drops / "limit.qvp", padded (1024 * 1024));
    writeBytes (drops / "big.qvp", padded (1024 * 1024 + 1));

    const auto path = [&] (const char* name) { return juce::String ((drops / name).string()); };

    struct Row
    {
        const char* what;
        juce::StringArray files;
        // This also tells whether the drop should load: "Init" means it was turned down, and
        // FilterMorph must then stay at 0.
        const char* nameAfter;
    };

    const Row rows[] =
    {
        { "a preset file", { path ("x.qvp") }, "Dropped" },
        { "at the size limit", { path ("limit.qvp") }, "Dropped" },
        { "only the first of two", { path ("x.qvp"), path ("y.qvp") }, "Dropped" },
        { "extension in capitals", { path ("x.QVP") }, "Init" },
        { "another file first", { path ("y.txt"), path ("x.qvp") }, "Init" },
        { "a folder", { path ("folder.qvp") }, "Init" },
        { "a FIFO", { path ("pipe.qvp") }, "Init" },
        { "a device", { path ("device.qvp") }, "Init" },
        { "one byte too large", { path ("big.qvp") }, "Init" },
        { "a missing file", { path ("missing.qvp") }, "Init" },
        { "a relative path", { "x.qvp" }, "Init" },
        { "no file", {}, "Init" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Every row starts from the same state, so a load in an earlier row cannot pass for one in
        // this row.
        processor->setCurrentPresetName ("Init");
        processor->setParameter (FilterMorph, 0.0f);

        // The panel accepts each of these drags, even one with no file. The choice is made at the
        // drop.
        EXPECT_TRUE (panel->isInterestedInFileDrag (row.files));

        // Opening the FIFO to read would block; here a blocked drop fails the test after a
        // while, and opening the writing end then lets it go.
        std::atomic<bool> returned { false };
        // The thread refers to row and returned in this scope, so it has to be joined before the
        // loop goes on.
        std::thread dropping ([&] { panel->filesDropped (row.files, 10, 10); returned = true; });

        // Waits at most 200 steps of 10 ms, about two seconds, and stops as soon as the drop
        // returns.
        for (int waited = 0; waited < 2000 && ! returned; waited += 10)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));

        // Taken before the rescue below, since returned is true after the join whether or not the
        // drop had blocked.
        const auto blocked = ! returned;

        // With O_NONBLOCK the open fails at once when nobody is reading, so this line cannot hang.
        // If the drop is waiting, opening lets it through and closing gives it an end of file.
        if (blocked)
            close (open ((drops / "pipe.qvp").c_str(), O_WRONLY | O_NONBLOCK));

        dropping.join();
        EXPECT_FALSE (blocked) << "the drop blocked";

        EXPECT_EQ (processor->getCurrentPresetName(), row.nameAfter);
        EXPECT_EQ (processor->getParameter (FilterMorph), juce::String (row.nameAfter) == "Init" ? 0.0f : 0.5f);
    }
}

//==============================================================================
namespace
{
    /** The dialog needs a display; run these under xvfb-run. With zenity or kdialog
        installed the framework shows their dialog instead of its own, which a test
        cannot answer. */
    class PresetSaveDialogTest  : public PresetPanelTest
    {
    protected:
        void SetUp() override
        {
            // A skip in SetUp returns from it at once, and the test body does not run.
            if (! EditorTest::hasDisplay())
                GTEST_SKIP() << "no display: run under xvfb-run";

            EditorTest::toleratePlainXServer();

            for (auto* program : { "zenity", "kdialog" })
                if (onPath (program))
                    GTEST_SKIP() << program << " would show the system's dialog";
        }

        static bool onPath (const char* program)
        {
            // Relative and empty PATH entries are passed over because juce::File wants an absolute
            // path. The file need not be executable to count.
            for (const auto& folder : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
                if (juce::File::isAbsolutePath (folder) && juce::File (folder).getChildFile (program).existsAsFile())
                    return true;

            return false;
        }

        static juce::FileChooserDialogBox* openDialog()
        {
            // Gives null for no dialog, for a modal component of another type and for more than
            // one, so a second dialog stacked on the first shows up as a failure.
            auto& modal = *juce::ModalComponentManager::getInstance();
            return modal.getNumModalComponents() == 1 ? dynamic_cast<juce::FileChooserDialogBox*> (modal.getModalComponent (0))
                                                      : nullptr;
        }
    };
}

TEST_F (PresetSaveDialogTest, OpensOnceOutlivesTheEditorAndRefillsWhenCancelled)
{
    startWith ({ "Bass" });
    processor->setCurrentPresetName ("Night");

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    auto* presetPanel = EditorTest::findInside<PresetComponent> (*editor, [] (PresetComponent&) { return true; });
    ASSERT_NE (presetPanel, nullptr);
    auto* save = EditorTest::findInside<juce::TextButton> (*presetPanel, [] (juce::TextButton& b) { return b.getName() == "save button"; });
    ASSERT_NE (save, nullptr);

    click (*save);
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Save Preset");

    auto* browser = EditorTest::findInside<juce::FileBrowserComponent> (*dialog, [] (juce::FileBrowserComponent&) { return true; });
    ASSERT_NE (browser, nullptr);
    // The proposed file comes from the current name; Night.qvp does not exist yet.
    EXPECT_EQ (browser->getSelectedFile (0), toFile (home.presetFolder() / "Night.qvp"));

    // Once a tick has darkened SAVE, a second click lights it and asks again: the same
    // dialog stays, alone.
    juce::Component::SafePointer<juce::Component> firstDialog (dialog);
    ASSERT_TRUE (EditorTest::runUntil ([&] { return ! save->getToggleState(); }));
    click (*save);
    // A SafePointer becomes null when its component is deleted. The raw pointer compared next
    // could match a new dialog that happened to get the old address.
    ASSERT_NE (firstDialog.getComponent(), nullptr);
    EXPECT_EQ (openDialog(), dialog);

    // The host closes the window while the dialog is open.
    editor.reset();
    writeBytes (home.presetFolder() / "Keys.qvp", presetText ("Keys"));
    // Cleared after Keys.qvp is written, so when the flag rises again it is the cancelled dialog
    // that set it.
    processor->presetListChanged.store (false);

    auto* cancel = EditorTest::findInside<juce::TextButton> (*dialog, [] (juce::TextButton& b) { return b.getButtonText() == "Cancel"; });
    ASSERT_NE (cancel, nullptr);
    cancel->triggerClick();
    // triggerClick works through a message, so the result has to be waited for. The answer must
    // reach the processor with no panel left to pass it on.
    ASSERT_TRUE (EditorTest::runUntil ([&] { return processor->presetListChanged.load(); }));
    EXPECT_EQ (openDialog(), nullptr);

    // Nothing written; the next window lists the folder afresh.
    EXPECT_FALSE (std::filesystem::exists (home.presetFolder() / "Night.qvp"));
    openPanel();
    tick();
    EXPECT_EQ (items(), (std::vector<std::string> { "1:Bass", "2:Keys" }));
    // Cancelling leaves the current name alone, so the new box shows Night although no such file
    // was saved.
    EXPECT_EQ (box().getText(), "Night");
}
