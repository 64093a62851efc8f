// The main of a Qt Test program of this project: the windows need the
// application object of the platform layer, so QTEST_MAIN will not do.
#pragma once

#include "platform/Application.h"
#include "platform/StartUp.h"

#include <QTest>

template <class TestObject> int RunQtTest(int argc, char** argv)
{
    TApplication application(StartUp(argc, argv));
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}
