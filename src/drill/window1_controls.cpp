// Building the main window: its properties and its 39 controls in creation order.
#include "drill/window1.h"

#include "app/menubar1.h"

namespace drill {

namespace {
// S is the font of the two group boxes and their radio buttons. H is the font of every other
// control that has a font, New Problem included.
const QString S = QStringLiteral("System");
const QString H = QStringLiteral("Helvetica Neue");
// Eleven "A" would be the design's mask, but the Roman sum 888 reads
// "DCCCLXXXVIII": twelve letters, so every answer the drill asks for can be typed.
const QString kAnswerMask = QStringLiteral("AAAAAAAAAAAA");
// The design's 110 pixels show eleven of those twelve letters at 16 pixels; the
// field takes the room the window leaves on its right, short of the edge.
constexpr int kAnswerWidth = 122;
} // namespace

// The window is fixed at 420 by 467 and cannot be resized or maximized. The absolute positions
// below are laid out within that size.
void Window1::Layout()
{
    setMenuBarModel(MenuBar1());
    applyProperties({.Title = QStringLiteral("Sumwise"),
                     .Width = 420,
                     .Height = 467,
                     .Frame = 0,
                     .CloseButton = true,
                     .MinimizeButton = true,
                     .MaximizeButton = false,
                     .Resizeable = false,
                     .Visible = true,
                     .MenuBarVisible = true});
}

// The controls are made in two halves, called in this order. Creation order and top-level tab
// order run on from one half into the other: AlgebraOp1 ends the first at 20, and QValue starts
// the second at 21.
void Window1::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

void Window1::_CreateControls0()
{
    // Each group box is created before the radio buttons that name it as InitialParent. Inside a
    // box, TabIndex starts again at 0.
    addGroupBox(QStringLiteral("GroupBox1"), 0,
                {.Left = 263, .Top = 17, .Width = 100, .Height = 149, .Caption = QStringLiteral("Skill Level"),
                 .TextFont = S, .Bold = true, .TabIndex = 0});
    // Easy is the only button in its box created with Value true, as Add is in the other box. Each
    // box therefore starts with one choice made.
    addRadioButton(QStringLiteral("Easy"), 0,
                   {.Left = 267, .Top = 40, .Width = 80, .Height = 20, .Caption = QStringLiteral("Easy"),
                    .TextFont = S, .Bold = true, .Value = true, .InitialParent = QStringLiteral("GroupBox1"),
                    .TabIndex = 0},
                   [this] { Easy_Action(); });
    addRadioButton(QStringLiteral("Medium"), 0,
                   {.Left = 268, .Top = 90, .Width = 80, .Height = 20, .Caption = QStringLiteral("Medium"),
                    .TextFont = S, .Bold = true, .InitialParent = QStringLiteral("GroupBox1"), .TabIndex = 1},
                   [this] { Medium_Action(); });
    addRadioButton(QStringLiteral("Hard"), 0,
                   {.Left = 269, .Top = 140, .Width = 80, .Height = 20, .Caption = QStringLiteral("Hard"),
                    .TextFont = S, .Bold = true, .InitialParent = QStringLiteral("GroupBox1"), .TabIndex = 2},
                   [this] { Hard_Action(); });
    addGroupBox(QStringLiteral("GroupBox2"), 0,
                {.Left = 56, .Top = 17, .Width = 154, .Height = 149, .Caption = QStringLiteral("Skill"),
                 .TextFont = S, .Bold = true, .TabIndex = 1});
    addRadioButton(QStringLiteral("Add"), 0,
                   {.Left = 66, .Top = 40, .Width = 80, .Height = 20, .Caption = QStringLiteral("Add"),
                    .TextFont = S, .Bold = true, .Value = true, .InitialParent = QStringLiteral("GroupBox2"),
                    .TabIndex = 0},
                   [this] { Add_Action(); });
    addRadioButton(QStringLiteral("Subtract"), 0,
                   {.Left = 66, .Top = 60, .Width = 80, .Height = 20, .Caption = QStringLiteral("Subtract"),
                    .TextFont = S, .Bold = true, .InitialParent = QStringLiteral("GroupBox2"), .TabIndex = 1},
                   [this] { Subtract_Action(); });
    addRadioButton(QStringLiteral("Multiply"), 0,
                   {.Left = 66, .Top = 80, .Width = 80, .Height = 20, .Caption = QStringLiteral("Multiply"),
                    .TextFont = S, .Bold = true, .InitialParent = QStringLiteral("GroupBox2"), .TabIndex = 2},
                   [this] { Multiply_Action(); });
    addRadioButton(QStringLiteral("Divide"), 0,
                   {.Left = 66, .Top = 100, .Width = 80, .Height = 20, .Caption = QStringLiteral("Divide"),
                    .TextFont = S, .Bold = true, .InitialParent = QStringLiteral("GroupBox2"), .TabIndex = 3},
                   [this] { Divide_Action(); });
    addRadioButton(QStringLiteral("Algebra"), 0,
                   {.Left = 67, .Top = 120, .Width = 79, .Height = 20, .Caption = QStringLiteral("Algebra"),
                    .TextFont = S, .Bold = true, .InitialParent = QStringLiteral("GroupBox2"), .TabIndex = 4},
                   [this] { Algebra_Action(); });
    // Roman is wider than its siblings for the longer caption "Roman Numerals". At 67 plus 140 it
    // ends at 207, inside the box's right edge of 56 plus 154, which is 210.
    addRadioButton(QStringLiteral("Roman"), 0,
                   {.Left = 67, .Top = 140, .Width = 140, .Height = 20, .Caption = QStringLiteral("Roman Numerals"),
                    .TextFont = S, .Bold = true, .InitialParent = QStringLiteral("GroupBox2"), .TabIndex = 5},
                   [this] { Roman_Action(); });
    // New Problem is the only push button created with Default true. Enter and Reset leave it off,
    // and Enter says so explicitly.
    addPushButton(QStringLiteral("NewProblem"), 0,
                  {.Left = 158, .Top = 186, .Width = 108, .Height = 20, .Caption = QStringLiteral("New Problem"),
                   .TextFont = H, .Bold = true, .Default = true, .TabIndex = 2},
                  [this] { NewProblem_Action(); });
    // The answer field starts disabled. Starting at 296, its width reaches 418 of the window's
    // 420, and its mask limits typing to the twelve letters described above.
    addTextField(QStringLiteral("MyAnswer"), 16,
                 {.Left = 296, .Top = 259, .Width = kAnswerWidth, .Height = 25,
                  .Text = QStringLiteral("CCCLXXXVIII"), .TextFont = H, .Bold = false, .Alignment = 2,
                  .Mask = kAnswerMask, .Border = true, .Enabled = false, .TabIndex = 3},
                 [this] { MyAnswer_TextChange(); });
    // The "=" sign fills the gap between B, which ends at 154 plus 110, that is 264, and the
    // answer field at 296. It spans 268 to 288.
    addLabel(QStringLiteral("StaticText1"), 20,
             {.Left = 268, .Top = 259, .Width = 20, .Height = 20, .Text = QStringLiteral("="), .TextFont = H,
              .Bold = true, .TextAlign = 1, .TabIndex = 4});
    // A, Operator and B form the problem row at top 262: A spans 13 to 123, Operator 127 to 147,
    // and B 154 to 264.
    addLabel(QStringLiteral("A"), 16,
             {.Left = 13, .Top = 262, .Width = 110, .Height = 30, .Text = QStringLiteral("CCCLXXXVIII"), .TextFont = H,
              .TextAlign = 1, .TabIndex = 5});
    addLabel(QStringLiteral("Operator"), 16,
             {.Left = 127, .Top = 262, .Width = 20, .Height = 20, .Text = QStringLiteral("+"), .TextFont = H,
              .TextAlign = 1, .TabIndex = 6});
    addLabel(QStringLiteral("B"), 16,
             {.Left = 154, .Top = 262, .Width = 110, .Height = 30, .Text = QStringLiteral("CCCLXXXVIII"),
              .TextFont = H, .TextAlign = 1, .TabIndex = 7});
    addPushButton(QStringLiteral("Enter"), 0,
                  {.Left = 308, .Top = 301, .Width = 80, .Height = 20, .Caption = QStringLiteral("Enter"),
                   .TextFont = H, .Bold = true, .Default = false, .Enabled = true, .TabIndex = 8},
                  [this] { Enter_Action(); });
    addLabel(QStringLiteral("Feedback"), 40,
             {.Left = 117, .Top = 339, .Width = 193, .Height = 40, .Text = QStringLiteral("Feedback"), .TextFont = H,
              .Bold = true, .TextAlign = 1, .TabIndex = 9});
    // Right, Wrong and the "%" label head three columns at top 409. ScoreR, ScoreW and PCent sit
    // under them at 427, each starting at "0".
    addLabel(QStringLiteral("Right"), 0,
             {.Left = 77, .Top = 409, .Width = 68, .Height = 27, .Text = QStringLiteral("Correct"), .TextFont = H,
              .Bold = true, .TextAlign = 1, .TabIndex = 10});
    addLabel(QStringLiteral("Wrong"), 0,
             {.Left = 146, .Top = 409, .Width = 68, .Height = 27, .Text = QStringLiteral("Incorrect"), .TextFont = H,
              .Bold = true, .TextAlign = 1, .TabIndex = 11});
    addPushButton(QStringLiteral("Reset"), 0,
                  {.Left = 308, .Top = 419, .Width = 80, .Height = 20, .Caption = QStringLiteral("Reset"),
                   .TextFont = H, .Bold = true, .TabIndex = 12},
                  [this] { Reset_Action(); });
    addLabel(QStringLiteral("ScoreR"), 0,
             {.Left = 79, .Top = 427, .Width = 63, .Height = 20, .Text = QStringLiteral("0"), .TextFont = H,
              .Bold = true, .TextAlign = 1, .TabIndex = 13});
    addLabel(QStringLiteral("ScoreW"), 0,
             {.Left = 146, .Top = 427, .Width = 60, .Height = 20, .Text = QStringLiteral("0"), .TextFont = H,
              .Bold = true, .TextAlign = 1, .TabIndex = 14});
    addLabel(QStringLiteral("StaticText7"), 0,
             {.Left = 219, .Top = 409, .Width = 31, .Height = 20, .Text = QStringLiteral("%"), .TextFont = H,
              .Bold = true, .TextAlign = 1, .TabIndex = 15});
    addLabel(QStringLiteral("PCent"), 0,
             {.Left = 218, .Top = 427, .Width = 30, .Height = 20, .Text = QStringLiteral("0"), .TextFont = H,
              .Bold = true, .TextAlign = 1, .TabIndex = 16});
    // The separator at top 395 divides the score area, at 409 and below, from the drill above it.
    addSeparator(QStringLiteral("Separator1"), {.Left = 15, .Top = 395, .Width = 388, .Height = 4, .TabIndex = 17});
    // The algebra row sits at tops 221 to 223, above the problem row. Read by Left it runs PValue
    // 73, XVariable1 112, AlgebraOp1 143, QValue 165, Equal 202, YValue 223, XVariable2 262,
    // AlgebraOp2 285, TValue 308.
    addLabel(QStringLiteral("PValue"), 18,
             {.Left = 73, .Top = 223, .Width = 40, .Height = 20, .Text = QStringLiteral("P"), .TextFont = H,
              .TextAlign = 2, .TabIndex = 18});
    addLabel(QStringLiteral("XVariable1"), 18,
             {.Left = 112, .Top = 223, .Width = 22, .Height = 20, .Text = QStringLiteral("X"), .TextFont = H,
              .TextAlign = 1, .TabIndex = 19});
    addLabel(QStringLiteral("AlgebraOp1"), 18,
             {.Left = 143, .Top = 221, .Width = 20, .Height = 20, .Text = QStringLiteral("+"), .TextFont = H,
              .Bold = true, .TextAlign = 1, .TabIndex = 20});
}

void Window1::_CreateControls1()
{
    addLabel(QStringLiteral("QValue"), 18,
             {.Left = 165, .Top = 223, .Width = 40, .Height = 20, .Text = QStringLiteral("Q"), .TextFont = H,
              .TextAlign = 1, .TabIndex = 21});
    addLabel(QStringLiteral("Equal"), 20,
             {.Left = 202, .Top = 221, .Width = 20, .Height = 20, .Text = QStringLiteral("="), .TextFont = H,
              .Bold = true, .TextAlign = 0, .TabIndex = 22});
    addLabel(QStringLiteral("YValue"), 18,
             {.Left = 223, .Top = 223, .Width = 40, .Height = 20, .Text = QStringLiteral("Y"), .TextFont = H,
              .TextAlign = 2, .TabIndex = 23});
    addLabel(QStringLiteral("AlgebraOp2"), 18,
             {.Left = 285, .Top = 221, .Width = 20, .Height = 20, .Text = QStringLiteral("+"), .TextFont = H,
              .Bold = true, .TextAlign = 1, .TabIndex = 24});
    addLabel(QStringLiteral("TValue"), 18,
             {.Left = 308, .Top = 223, .Width = 40, .Height = 20, .Text = QStringLiteral("T"), .TextFont = H,
              .TextAlign = 1, .TabIndex = 25});
    // XVariable2 is created last in its row, so its tab index 26 follows TValue's 25, though on
    // screen it sits between YValue and AlgebraOp2.
    addLabel(QStringLiteral("XVariable2"), 18,
             {.Left = 262, .Top = 223, .Width = 22, .Height = 20, .Text = QStringLiteral("X"), .TextFont = H,
              .TextAlign = 1, .TabIndex = 26});
    // Timers get no bounds and no tab index, but they are made in creation order among the other
    // controls.
    addTimer(QStringLiteral("Timer1"), 0, 50, [this] { Timer1_Action(); });
    // The banner starts hidden. It fills the gap between the problem row, which ends at 262 plus
    // 30, that is 292, and Feedback at 339: it spans 297 to 333 across 138 to 288, clear of Enter
    // at 308.
    addLabel(QStringLiteral("AnswerBanner"), 0,
             {.Left = 138, .Top = 297, .Width = 150, .Height = 36, .Text = QStringLiteral("Correct answer:"),
              .TextFont = H, .Bold = true, .TextAlign = 1, .Multiline = true, .TextColor = 0xFF0214,
              .Visible = false, .TabIndex = 28});
    addTimer(QStringLiteral("Timer2"), 0, 4000, [this] { Timer2_Action(); });
}

} // namespace drill

// This free function carries the class's name outside the drill namespace, so other code reaches
// the window through it as Window1().
drill::Window1* Window1()
{
    return fw::implicitWindow<drill::Window1>();
}
