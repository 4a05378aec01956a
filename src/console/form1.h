// The main window's old header name, kept only while the SDL front end's
// main.cpp still includes it; that file is being changed elsewhere. Include
// "console/main_window.h" instead, and delete this file once nothing names it.
#pragma once

#include "console/main_window.h"
