/*
 * Holds the HTML names the source view's colouring recognises as one string, built from adjacent
 * literals that the compiler joins end to end.
 */
#include "blog/HtmlKeywords.h"

// Every piece but the last ends in a blank. Without it, the last name of one piece and the first
// of the next would fuse into one unknown word: "button" and "caption" would give "buttoncaption".
// New names go in lower case, one blank apart.
const char kHtmlKeywords[] =
    "a abbr acronym address applet area b base basefont bdo big blockquote body br button "
    "caption center cite code col colgroup dd del dfn dir div dl dt em fieldset font form "
    "frame frameset h1 h2 h3 h4 h5 h6 head hr html i iframe img input ins isindex kbd label "
    "legend li link map menu meta noframes noscript object ol optgroup option p param pre q "
    "s samp script select small span strike strong style sub sup table tbody td textarea "
    "tfoot th thead title tr tt u ul var accept-charset accept accesskey action align alink "
    "alt archive axis background bgcolor border cellpadding cellspacing char charoff charset "
    "checked class classid clear codebase codetype color cols colspan compact content coords "
    "data datetime declare defer disabled enctype face for frameborder headers height href "
    "hreflang hspace http-equiv id ismap lang language longdesc marginheight marginwidth "
    "maxlength media method multiple name nohref noresize noshade nowrap onblur onchange "
    "onclick ondblclick onfocus onkeydown onkeypress onkeyup onload onmousedown onmousemove "
    "onmouseover onmouseout onmouseup onreset onselect onsubmit onunload profile prompt "
    "readonly rel rev rows rowspan rules scheme scope selected shape size src standby start "
    "summary tabindex target text type usemap valign value valuetype version vlink vspace "
    "width password checkbox radio submit reset file hidden image public !doctype xml";
