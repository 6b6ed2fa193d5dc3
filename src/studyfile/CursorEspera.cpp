/*
 * Pushes Qt's override cursor and pops it on destruction, so uses can nest.
 */
#include "studyfile/CursorEspera.h"

#include <QCursor>
#include <QGuiApplication>

CursorEspera::CursorEspera() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

CursorEspera::~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
