#pragma once
// The HTML parser, its node tree and transforms, the entity decoder and encoder, and the
// address helpers.
#include "foundation/HtmlAttributes.h"
#include "foundation/HtmlCursor.h"
#include "foundation/HtmlElement.h"
#include "foundation/HtmlEntities.h"
#include "foundation/HtmlFilter.h"
#include "foundation/HtmlNode.h"
#include "foundation/HtmlNodeList.h"
#include "foundation/HtmlParserExeption.h"
#include "foundation/HtmlPattern.h"
#include "foundation/HtmlStripTags.h"
#include "foundation/HtmlTag.h"
#include "foundation/HtmlText.h"
#include "foundation/Url.h"
