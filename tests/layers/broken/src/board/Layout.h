#pragma once
#include "match/Rules.h"
