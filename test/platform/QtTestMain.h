// The main of a Qt Test program of this project: the windows need the
// application object of the platform layer, so QTEST_MAIN will not do.
#pragma once

#include "platform/Application.h"
#include "platform/StartUp.h"

#include <QTest>

// A test that makes or removes files of its own keeps the right to; one
// that runs the viewer as the program runs it forbids itself changes.
template <class TestObject>
int RunQtTest(int argc, char** argv, FileChanges changes = FileChanges::AllowedForTests)
{
    TApplication application(StartUp(argc, argv, changes));
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}
