// Forwards to the message line, the prompts and the key reader; new code includes those directly.
#pragma once

#include "term/inkey.h"
#include "term/message.h"
#include "term/prompt.h"
