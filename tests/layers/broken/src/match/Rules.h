#pragma once
#include "board/Layout.h"
