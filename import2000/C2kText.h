// A text field of a format 2000 record: the fields are short.
#pragma once
#include "model/ShortText.h"

using C2kText = qmodel::ShortText;
