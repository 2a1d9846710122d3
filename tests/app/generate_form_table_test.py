# SPDX-FileCopyrightText: 2026 Somnolux developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The form generator against the real form description, and against copies
of it with one change each: whatever it cannot carry into the table must stop
the build with a message that names the control and the property.

Usage: generate_form_table_test.py GENERATOR.py FORM.ui
"""

import importlib
import os
import sys
import unittest

GENERATOR = sys.argv.pop(1) if __name__ == "__main__" else None
FORM = sys.argv.pop(1) if __name__ == "__main__" else None


def load_generator():
    # Its modules lie beside it; nothing compiled is left there.
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.dirname(os.path.abspath(GENERATOR)))
    return importlib.import_module(os.path.splitext(os.path.basename(GENERATOR))[0])


def replace_once(text, old, new):
    if text.count(old) < 1:
        raise AssertionError(f"the form no longer holds {old!r}")
    return text.replace(old, new, 1)


LABEL3 = '<widget class="QLabel" name="Label3">\n'
BUTTON3_TEXT = '<string notr="true"> ОС </string>'

# name, change to the form (old, new), words the message must hold.
REFUSED = [
    ("unknown widget class",
     ('<widget class="QPushButton" name="Button3">', '<widget class="QToolButton" name="Button3">'),
     ["Button3", "QToolButton"]),
    ("unknown custom widget",
     ("<class>somnolux::window::PictureBox</class>", "<class>somnolux::window::Picture</class>"),
     ["Picture", "not known"]),
    ("undeclared custom widget",
     ("<customwidget>\n      <class>somnolux::window::PictureBox</class>\n"
      "      <extends>QWidget</extends>\n      <header>window/qt/ui/picture_box.h</header>\n"
      "    </customwidget>", ""), ["Image1", "not declared"]),
    ("unknown property",
     (LABEL3, LABEL3 + '<property name="toolTip"><string>x</string></property>\n'),
     ["Label3", "toolTip"]),
    ("property on a kind that has no such thing",
     (LABEL3, LABEL3 + '<property name="readOnly"><bool>true</bool></property>\n'),
     ["Label3", "readOnly"]),
    ("unknown dynamic property",
     (LABEL3, LABEL3 + '<property name="colourScheme" stdset="0"><number>1</number></property>\n'),
     ["Label3", "colourScheme"]),
    ("dynamic property written as a standard one",
     ('<property name="picture" stdset="0">', '<property name="picture">'), ["Image1", "picture"]),
    ("a window of its own asked of a control that is not a label",
     ('<property name="picture" stdset="0">',
      '<property name="windowed" stdset="0"><bool>true</bool></property>\n'
      '<property name="picture" stdset="0">'), ["Image1", "windowed"]),
    ("layout",
     (LABEL3, LABEL3 + '<layout class="QVBoxLayout" name="box"/>\n'), ["Label3", "layout"]),
    ("connection",
     ("<connections/>", "<connections><connection/></connections>"), ["connections"]),
    ("rich text label",
     ("<enum>Qt::PlainText</enum>", "<enum>Qt::RichText</enum>"), ["Label3", "PlainText"]),
    ("vertically centred label",
     ("<set>Qt::AlignHCenter|Qt::AlignTop</set>", "<set>Qt::AlignHCenter|Qt::AlignVCenter</set>"),
     ["Label3", "alignment"]),
    ("point size",
     ("<family>Verdana</family>", "<family>Verdana</family><pointsize>28</pointsize>"),
     ["Label1", "pointsize"]),
    ("positive font height",
     ("<number>-37</number>", "<number>37</number>"), ["Label1", "negative"]),
    ("palette role the table has no place for",
     ('<colorrole role="WindowText">', '<colorrole role="Button">'), ["Label1", "Button"]),
    ("colour that differs between colour groups",
     ("<red>255</red>\n                 <green>0</green>",
      "<red>254</red>\n                 <green>0</green>"), ["Label1", "colour groups"]),
    ("translucent colour",
     ('<color alpha="255">', '<color alpha="128">'), ["Form1", "opaque"]),
    ("memo with scroll bars as needed",
     ("<enum>Qt::ScrollBarAlwaysOff</enum>", "<enum>Qt::ScrollBarAsNeeded</enum>"),
     ["Memo1", "scroll bar"]),
    ("memo wrapping anywhere",
     ("<enum>QTextOption::WordWrap</enum>",
      "<enum>QTextOption::WrapAtWordBoundaryOrAnywhere</enum>"), ["Memo1", "wrap"]),
    ("editable memo text",
     ("<set>Qt::TextSelectableByKeyboard|Qt::TextSelectableByMouse</set>",
      "<set>Qt::TextEditorInteraction</set>"), ["Memo1", "selectable"]),
    ("picture that does not exist",
     ('<property name="picture" stdset="0">\n            <number>1</number>',
      '<property name="picture" stdset="0">\n            <number>3</number>'),
     ["Image1", "picture"]),
    ("button that becomes the default",
     ("<property name=\"autoDefault\">\n            <bool>false</bool>",
      "<property name=\"autoDefault\">\n            <bool>true</bool>"),
     ["Button1", "autoDefault"]),
    ("page that does not fit the page control",
     ("<width>697</width>", "<width>690</width>"), ["PageControl1", "690 x 253"]),
    ("tab row taller than the page allows",
     ("<number>22</number>", "<number>30</number>"), ["PageControl1", "30 high"]),
    ("second page shown at start",
     ('<property name="currentIndex">\n        <number>0</number>',
      '<property name="currentIndex">\n        <number>1</number>'), ["PageControl1", "first page"]),
    ("form that can be resized",
     ("<property name=\"maximumSize\">\n      <size>\n       <width>724</width>",
      "<property name=\"maximumSize\">\n      <size>\n       <width>800</width>"),
     ["Form1", "resizable"]),
    ("tab order that leaves a group and comes back",
     ("<tabstop>Button9</tabstop>\n    <tabstop>Button5</tabstop>",
      "<tabstop>Button5</tabstop>\n    <tabstop>Button9</tabstop>"), ["tabstops", "GroupBox"]),
    ("focusable control missing from the tab order",
     ("    <tabstop>Memo5</tabstop>\n", ""), ["Memo5", "tab order"]),
    ("label that takes the focus",
     ("<enum>Qt::NoFocus</enum>", "<enum>Qt::StrongFocus</enum>"), ["Label3", "focus"]),
    ("two controls of one name",
     ('name="Button4"', 'name="Button1"'), ["Button1", "second control"]),
]


def row_of(source, name):
    """The written row of the control of that name."""
    start = source.index(f'        .name = "{name}",')
    return source[start:source.index("    },", start)]


def first_focus_of(source):
    start = source.index("    .firstFocus = ") + len("    .firstFocus = ")
    return source[start:source.index(",", start)]


PAGE_CONTROL = '<widget class="QTabWidget" name="PageControl1">\n'


def page_control_with(form, name, value):
    """The form with the page control's boolean property set."""
    return replace_once(form, PAGE_CONTROL, PAGE_CONTROL +
                        f'<property name="{name}"><bool>{value}</bool></property>\n')


def with_border(form, memo):
    """The form with that memo framed by a sunken border."""
    start = form.index(f'<widget class="QPlainTextEdit" name="{memo}">')
    frame = form.index("<enum>QFrame::NoFrame</enum>", start)
    return form[:frame] + "<enum>QFrame::StyledPanel</enum>" + \
        form[frame + len("<enum>QFrame::NoFrame</enum>"):]


class GenerateFormTable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.generator = load_generator()
        with open(FORM, encoding="utf-8") as form:
            cls.form = form.read()

    def test_the_form_becomes_a_table(self):
        source = self.generator.generate(self.form, "form1.ui")
        self.assertIn("kControls", source)
        # Captions travel as UTF-8 bytes, spaces kept: " ОС ".
        self.assertIn(self.generator.cpp_string(" ОС "), source)
        self.assertEqual(self.generator.cpp_string(" ОС "), '" \\320\\236\\320\\241 "')

    def test_the_first_focus_is_the_first_control_in_tab_order_that_can_take_it(self):
        # form, the control that has the focus at the first activation
        cases = [
            ("the designed form: the tab row", self.form, '"PageControl1"'),
            # Nothing inside a container the user cannot reach takes it.
            ("a disabled page control", page_control_with(self.form, "enabled", "false"), '""'),
            ("a hidden page control", page_control_with(self.form, "visible", "false"), '""'),
        ]
        for name, form, expected in cases:
            with self.subTest(name):
                self.assertEqual(first_focus_of(self.generator.generate(form, "form1.ui")),
                                 expected)

    def test_only_a_memo_without_a_border_has_its_text_at_its_edges(self):
        source = self.generator.generate(with_border(self.form, "Memo4"), "form1.ui")
        for memo, margin in [("Memo1", "0"), ("Memo3", "0"), ("Memo4", "std::nullopt"),
                             ("Memo5", "0")]:
            with self.subTest(memo):
                self.assertIn(f".textMargin = {margin},", row_of(source, memo))
        self.assertIn(".textMargin = std::nullopt,", row_of(source, "Button3"))

    def test_strings_become_literals_that_end_where_they_should(self):
        cpp = self.generator.cpp_string
        self.assertEqual(cpp('a"b\\c'), '"a\\"b\\\\c"')
        self.assertEqual(cpp("one\ntwo"), '"one\\012two"')
        # An escape is never followed by a digit it could swallow: octal
        # escapes stop at three digits.
        self.assertEqual(cpp("Ж1"), '"\\320\\2261"')

    def test_what_the_table_cannot_carry_stops_the_build(self):
        for name, (old, new), words in REFUSED:
            with self.subTest(name):
                changed = replace_once(self.form, old, new)
                with self.assertRaises(self.generator.FormError) as refused:
                    self.generator.generate(changed, "form1.ui")
                for word in words:
                    self.assertIn(word, str(refused.exception))

    def test_a_refused_form_fails_the_command_with_a_message(self):
        import subprocess
        import tempfile

        with tempfile.TemporaryDirectory() as folder:
            broken = os.path.join(folder, "form1.ui")
            output = os.path.join(folder, "form1_table.cpp")
            with open(broken, "w", encoding="utf-8") as out:
                out.write(replace_once(self.form, LABEL3,
                                       LABEL3 + '<property name="toolTip"><string>x</string>'
                                                "</property>\n"))
            run = subprocess.run([sys.executable, GENERATOR, broken, output],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn("Label3", run.stderr)
            self.assertIn("toolTip", run.stderr)
            self.assertFalse(os.path.exists(output))


if __name__ == "__main__":
    unittest.main()
