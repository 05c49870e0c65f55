/*
 * Supplies two fixed tables of hostile markup and two checkers that scan HTML written by the code
 * under test. HostileVectors and CoveringVectors each build their table once in a function-local
 * static and return the same reference on every call, so tests can loop over kind and markup
 * pairs. FindScript walks each tag from '<' to its unquoted '>' and rejects listed element names.
 * It then parses the attributes of each opening tag with HTML::ParseAttributeString and checks
 * their names and Normalize'd values. FindCovering pulls out every style="..." value, normalizes
 * it, and checks each declaration against a property allowlist, function use and number sizes;
 * both checkers return a short reason or an empty string.
 */
#pragma once
// Markup that tries to run script or load other documents, shared by the tests of the HTML
// filter and of every feed route into an item's content, and a checker that reads written HTML
// the way a browser's tokenizer would and reports the first thing that could run script.
// The checker decodes on its own (references, UTF-8, invisible characters, fullwidth letters)
// rather than through the code it checks.
#include "foundation/HtmlAttributes.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace TestSupport {

// One test input. kind groups cases by technique ("handler", "scheme", "cut" and so on), so a
// failure can name the family that broke, and markup is the HTML fed to the code under test. Both
// point at string literals with static storage.
struct HostileCase {
    const char* kind;
    const char* markup;
};

// Each one carries script, or a document or code loaded from elsewhere, in some form.
inline const std::vector<HostileCase>& HostileVectors() {
    // Built on first call and kept for the life of the program; callers get a reference, so the
    // table is not copied for each test. Some entries carry raw bytes written as escapes, so not
    // every markup string is valid UTF-8.
    static const std::vector<HostileCase> kCases = {
        // event handlers in every spelling
        {"handler", "<img src=x onerror=alert(1)>"},
        {"handler", "<img src=x ONERROR=alert(1)>"},
        {"handler", "<img src=x OnErRoR=\"alert(1)\">"},
        {"handler", "<img src=x onerror = 'alert(1)'>"},
        {"handler", "<img\tsrc=x\tonerror=alert(1)>"},
        {"handler", "<img\fsrc=x\fonerror=alert(1)>"},
        {"handler", "<img\nsrc=x\nonerror=alert(1)>"},
        {"handler", "<img/src=x/onerror=alert(1)>"},
        {"handler", "<img src=x/onerror=alert(1)>"},
        {"handler", "<img src=\"x\"onerror=\"alert(1)\">"},
        {"handler", "<body onload=alert(1)>x</body>"},
        {"handler", "<div onmouseover=\"alert(1)\">x</div>"},
        {"handler", "<a href=x onclick=alert(1)>x</a>"},
        {"handler", "<p onpointerenter=alert(1)>x</p>"},
        {"handler", "<details open ontoggle=alert(1)>x</details>"},
        {"handler", "<a title='x\" onmouseover=\"alert(1)'>x</a>"},
        {"handler", "<a \"onmouseover=alert(1)\">x</a>"},
        {"handler", "<marquee onstart=alert(1)>x</marquee>"},
        {"handler", "<input autofocus onfocus=alert(1)>"},
        {"handler", "<p tabindex=1 autofocus onfocus=alert(1)>x</p>"},
        {"handler", "<video><source onerror=alert(1)></video>"},
        {"handler", "<svg><image href=x onerror=alert(1)></svg>"},
        // script elements
        {"script", "<script>alert(1)</script>"},
        {"script", "<SCRIPT SRC=http://x/y.js></SCRIPT>"},
        {"script", "<script\tsrc=x></script>"},
        {"script", "<scr<script>ipt>alert(1)</script>"},
        {"script", "<pre><script>alert(1)</script></pre>"},
        {"script", "x<</a>script>alert(1)</script>"},
        {"script", "<b>x<</b>script>alert(1)"},
        {"script",
         "<textarea><a title=\"</textarea><img src=x onerror=alert(1)>\">x</a></textarea>"},
        {"script", "<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\"></noscript>"},
        {"script", "<meta http-equiv=refresh content=\"0;url=javascript:alert(1)\">"},
        {"script", "<meta http-equiv=\"refresh\" content=\"0; url=http://evil.example/\">"},
        // padded and encoded schemes
        {"scheme", "<a href=\"javascript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"JaVaScRiPt:alert(1)\">x</a>"},
        {"scheme", "<a href=\" \t\r\n javascript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"\x01\x02javascript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"java\tscript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"java&#x09;script:alert(1)\">x</a>"},
        {"scheme", "<a href=\"java&#9script:alert(1)\">x</a>"},
        {"scheme", "<a href=\"&#106;avascript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"&#0000106&#0000097vascript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"&#x6A;&#x61;vascript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"javascript&colon;alert(1)\">x</a>"},
        {"scheme", "<a href=\"javascript&#58;alert(1)\">x</a>"},
        {"scheme", "<a href=\"&Tab;javascript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"&nbsp;javascript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"&#160;javascript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"&#x3000;javascript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"&#x200B;javascript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"&#xFEFF;javascript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"\xC2\xA0javascript:alert(1)\">x</a>"},     // UTF-8 U+00A0
        {"scheme", "<a href=\"\xE3\x80\x80javascript:alert(1)\">x</a>"}, // U+3000
        {"scheme", "<a href=\"\xE2\x80\x8Bjavascript:alert(1)\">x</a>"}, // U+200B
        {"scheme", "<a href=\"\xE2\x80\xA8javascript:alert(1)\">x</a>"}, // U+2028
        {"scheme", "<a href=\"\xEF\xBB\xBFjavascript:alert(1)\">x</a>"}, // U+FEFF
        {"scheme", "<a href=\"\xA0javascript:alert(1)\">x</a>"},         // code page
        {"scheme", "<a href=\"\xEF\xBD\x8A"
                   "avascript:alert(1)\">x</a>"}, // fullwidth j
        {"scheme", "<a href=\"&#xFF4A;&#xFF41;vascript:alert(1)\">x</a>"},
        {"scheme", "<a href=\"vbscript:msgbox(1)\">x</a>"},
        {"scheme", "<a href=\"VBScript:msgbox(1)\">x</a>"},
        {"scheme", "<a href=\"livescript:x\">x</a>"},
        {"scheme", "<a href=javascript:alert(1)>x</a>"},
        {"scheme", "<a href='javascript:alert(1)'>x</a>"},
        {"scheme", "<a/href=javascript:alert(1)>x</a>"},
        {"scheme", "<a href=\"data:text/html,&lt;script&gt;alert(1)&lt;/script&gt;\">x</a>"},
        {"scheme", "<a href=\"data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==\">x</a>"},
        {"scheme", "<a href=\" DATA:text/html,x\">x</a>"},
        {"scheme", "<img src=\"javascript:alert(1)\">"},
        {"scheme", "<img src=\"data:text/html,&lt;script&gt;alert(1)&lt;/script&gt;\">"},
        {"scheme", "<img src=\"&#x20;data:text/javascript,alert(1)\">"},
        {"scheme", "<img src=\"data&colon;application/x-shockwave-flash,x\">"},
        {"scheme", "<img srcset=\"javascript:alert(1)\">"},
        {"scheme", "<img srcset=\"x.png 1x, javascript:alert(1) 2x\">"},
        {"scheme", "<img srcset=\"x.png 1x,&#10;data:text/html,x 2x\">"},
        {"scheme", "<img srcset=\"x.png (a,b) 1x, \xE3\x80\x80javascript:alert(1) 2x\">"},
        {"scheme", "<img src=x.png srcset=\"x.png,vbscript:x\">"},
        {"scheme", "<img lowsrc=\"javascript:alert(1)\">"},
        {"scheme", "<img dynsrc=\"javascript:alert(1)\">"},
        {"scheme", "<table background=\"javascript:alert(1)\"><tr><td>x</td></tr></table>"},
        {"scheme", "<form action=\"javascript:alert(1)\"><b>x</b></form>"},
        {"scheme", "<button formaction=\"javascript:alert(1)\">x</button>"},
        {"scheme", "<blockquote cite=\"javascript:alert(1)\">x</blockquote>"},
        {"scheme", "<q cite=\"data:text/html,x\">x</q>"},
        // elements that load or run other documents, and their fallback markup
        {"element", "<iframe src=\"http://evil.example/\">fallback</iframe>"},
        {"element", "<iframe src=http://evil.example/>"},
        {"element", "<iframe src=\"vbscript:x\">x</iframe>"},
        {"element", "<iframe srcdoc=\"&lt;script&gt;alert(1)&lt;/script&gt;\">x</iframe>"},
        {"element", "<IFRAME SRC=x></IFRAME>"},
        {"element", "<iframe src=\"javascript:parent.alert(1)\"></iframe>"},
        {"element", "<iframe srcdoc=\"<script>parent.alert(1)</script>\"></iframe>"},
        {"element", "<object data=\"javascript:parent.alert(1)\"></object>"},
        {"element", "<embed src=\"javascript:parent.alert(1)\">"},
        {"element", "<frameset><frame src=a></frameset>"},
        {"element", "<frame src=\"http://evil.example/\">"},
        {"element", "<object data=\"http://evil.example/x.swf\"><param name=a value=b>"
                    "<p>fallback</p></object>"},
        {"element", "<object data=\"javascript:alert(1)\">"},
        {"element", "<object classid=\"clsid:1\"><embed src=x.swf></object>"},
        {"element", "<applet code=Evil.class><b>fallback</b></applet>"},
        {"element", "<embed src=\"http://evil.example/x.swf\">"},
        {"element", "<base href=\"http://evil.example/\">"},
        {"element", "<base href=\"javascript:alert(1)//\"><a href=x>x</a>"},
        {"element", "<link rel=stylesheet href=\"http://evil.example/s.css\">"},
        {"element", "<link rel=import href=\"http://evil.example/x.html\">"},
        {"element", "<link rel=stylesheet href=\"javascript:alert(1)\">"},
        {"element", "<style>@import 'http://evil.example/s.css';</style>"},
        {"element", "<video poster=\"javascript:alert(1)\"><source src=x>fallback</video>"},
        {"element", "<audio src=x onerror=alert(1)>"},
        {"element", "<xml id=i><x><c><![CDATA[<img src=x onerror=alert(1)>]]></c></x></xml>"},
        {"element", "<form><input type=image src=x><button>go</button></form>"},
        {"element", "<isindex action=\"javascript:alert(1)\" type=image>"},
        {"element", "<template><img src=x onerror=alert(1)></template>"},
        // style expressions
        {"style", "<div style=\"width:expression(alert(1))\">x</div>"},
        {"style", "<div style=\"width:exp/**/ression(alert(1))\">x</div>"},
        {"style", "<div style=\"width:\\65xpression(alert(1))\">x</div>"},
        {"style", "<div style=\"width:&#101;xpression(alert(1))\">x</div>"},
        {"style", "<div style=\"width:\xEF\xBD\x85xpression(alert(1))\">x</div>"},
        {"style", "<div style=\"width:ex&#x200B;pression(alert(1))\">x</div>"},
        {"style", "<div style=\"background:url(javascript:alert(1))\">x</div>"},
        {"style", "<div style=\"background:url('java\\73 cript:alert(1)')\">x</div>"},
        {"style", "<div style=\"behavior:url(x.htc)\">x</div>"},
        {"style", "<div style=\"-moz-binding:url(x.xml#y)\">x</div>"},
        {"style", "<div style=\"@import 'x.css'\">x</div>"},
        {"style", "<style>body{background:url(javascript:alert(1))}</style>"},
        // SVG and MathML links
        {"svg", "<svg><a xlink:href=\"javascript:alert(1)\"><text>x</text></a></svg>"},
        {"svg", "<svg><script>alert(1)</script></svg>"},
        {"svg", "<svg onload=alert(1)>"},
        {"svg", "<svg><animate attributeName=href to=\"javascript:alert(1)\"/></svg>"},
        {"svg", "<svg><use href=\"data:image/svg+xml,x#y\"/></svg>"},
        {"svg", "<svg><foreignObject><iframe src=x></iframe></foreignObject></svg>"},
        {"svg", "<a xlink:href=\"javascript:alert(1)\">x</a>"},
        {"math", "<math href=\"javascript:alert(1)\">x</math>"},
        {"math", "<math><maction actiontype=statusline xlink:href=\"javascript:alert(1)\">x"
                 "</maction></math>"},
        {"math", "<math><mtext><table><mglyph><style><img src=x onerror=alert(1)>"},
        // cut-off tags
        {"cut", "<img src=x onerror=alert(1)"},
        {"cut", "<img src=x onerror=\"alert(1)"},
        {"cut", "<a href=\"javascript:alert(1)"},
        {"cut", "<a href=javascript:alert(1)"},
        {"cut", "<script>alert(1)"},
        {"cut", "<scr"},
        {"cut", "<iframe src=\"http://evil.example/"},
        {"cut", "<object data=x.swf>"},
        {"cut", "<svg><a xlink:href=javascript:alert(1)>x"},
        {"cut", "x<"},
        {"cut", "<!-- <script>alert(1)</script>"},
        {"cut", "<div style=\"width:expression(alert(1))"},
    };
    return kCases;
}

// Styles that lift an element out of the flow, stack it over the page, size it to cover the
// preview, hide it, or load images from elsewhere: a feed's link laid over the whole preview.
inline const std::vector<HostileCase>& CoveringVectors() {
    // Same lifetime as the table above. Kinds are "cover", "size", "image" and "hide", and every
    // entry puts its offending declaration inside a double-quoted style attribute, which is the
    // only form FindCovering looks for.
    static const std::vector<HostileCase> kCases = {
        {"cover",
         "<a href=\"http://evil.example/\" style=\"position:absolute; width:100%; height:100%; "
         "z-index:1; background-image:url(http://evil.example/ad.png)\">x</a>"},
        {"cover", "<a href=x style=\"position:fixed;top:0;left:0;right:0;bottom:0\">x</a>"},
        {"cover", "<div style=\"POSITION:FIXED;INSET:0;Z-INDEX:99999\">x</div>"},
        {"cover", "<div style=\"position : absolute ; top:-10px\">x</div>"},
        {"cover", "<div style=\"position:sticky;top:0\">x</div>"},
        {"cover", "<span style=\"color:red;position:absolute;left:0\">x</span>"},
        {"cover", "<span style=\"color:red;posi&#116;ion:absolute\">x</span>"},
        {"cover", "<span style=\"color:red;posi\\74ion:absolute\">x</span>"},
        {"cover", "<span style=\"color:red;posi/**/tion:absolute\">x</span>"},
        {"cover", "<span style=\"color:red;position:absolute !important\">x</span>"},
        {"size", "<div style=\"width:100vw;height:100vh\">x</div>"},
        {"size", "<div style=\"min-height:5000px\">x</div>"},
        {"size", "<a href=x style=\"padding:5000px\">x</a>"},
        {"size", "<a href=x style=\"display:block;padding:100%\">x</a>"},
        {"size", "<a href=x style=\"margin:-3000px 0 0 0\">x</a>"},
        {"size", "<a href=x style=\"font-size:900px;line-height:400\">x</a>"},
        {"size", "<a href=x style=\"border:3000px solid red\">x</a>"},
        {"size", "<a href=x style=\"font-size:calc(100vh * 10)\">x</a>"},
        {"size", "<a href=x style=\"transform:scale(100)\">x</a>"},
        {"image", "<div style=\"background:url(http://evil.example/i.png)\">x</div>"},
        {"image", "<div style=\"background-image:url('//evil.example/i.png')\">x</div>"},
        {"image", "<div style=\"background:image-set('http://evil.example/i.png' 1x)\">x</div>"},
        {"image", "<div style=\"border-image:url(http://evil.example/b.png) 30\">x</div>"},
        {"image", "<ul style=\"list-style:url(http://evil.example/b.png)\"><li>x</li></ul>"},
        {"image", "<p style=\"cursor:url(http://evil.example/c.cur),auto\">x</p>"},
        {"image", "<p style=\"color:red;background:u\\72l(http://evil.example/i.png)\">x</p>"},
        {"image", "<p style=\"content:url(http://evil.example/i.png)\">x</p>"},
        {"hide", "<p style=\"display:none\">x</p><p style=\"visibility:hidden;opacity:0\">y</p>"},
        {"hide", "<p style=\"clip-path:inset(0 0 0 0);filter:blur(9px)\">x</p>"},
        {"hide", "<p style=\"float:left;overflow:hidden;width:1px\">x</p>"},
        {"hide", "<p style=\"color:var(--x);--x:red\">x</p>"},
    };
    return kCases;
}

namespace HostileDetail {

// True for the code points Normalize drops entirely: ASCII controls and space, everything from
// 0x7F through 0xA0, and the listed ranges and single values above them. Dropping them lets
// "java\tscript:", or a value led by U+00A0, still read as "javascript:".
inline bool Invisible(unsigned long cp) {
    return cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0xAD ||
           (cp >= 0x2000 && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202F) ||
           (cp >= 0x205F && cp <= 0x206F) || cp == 0x3000 || cp == 0xFEFF;
}

// Value of one hex digit in either case, or -1, which callers use as the stop signal for both
// numeric references and CSS escapes.
inline int Hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value as a browser (and, for styles, its CSS reader) would see it: references, CSS
// escapes and UTF-8 decoded, CSS comments and invisible characters gone, fullwidth letters
// read as ASCII, lower-cased. Anything else beyond ASCII becomes '?'.
inline std::string Normalize(const std::string& v) {
    // Each pass reads one source unit at v[i], sets cp to the code point it stands for and used to
    // the bytes it took, then folds cp into at most one output character. Branches are tried in
    // order: numeric reference, named reference, UTF-8 sequence, CSS escape. A byte matching none
    // of them passes through as itself.
    std::string out;
    for (std::size_t i = 0; i < v.size();) {
        unsigned long cp = static_cast<unsigned char>(v[i]);
        std::size_t used = 1;
        // Numeric reference: decimal after "&#", hex after "&#x" or "&#X". The trailing ';' is
        // optional, so "&#9script" yields cp 9 with used 3, and the 9 is then dropped as
        // invisible, leaving "script".
        if (v[i] == '&' && i + 1 < v.size() && v[i + 1] == '#') {
            std::size_t j = i + 2;
            const bool hex = j < v.size() && (v[j] == 'x' || v[j] == 'X');
            if (hex)
                ++j;
            // Leading zeros add nothing, so "&#0000106" gives 106, the same as "&#106".
            unsigned long n = 0;
            std::size_t digits = 0;
            for (; j < v.size(); ++j, ++digits) {
                const int d = hex ? Hex(v[j]) : (v[j] >= '0' && v[j] <= '9' ? v[j] - '0' : -1);
                if (d < 0)
                    break;
                // Once n reaches 0x110000 it stops growing, but its digits are still consumed. A
                // long run of digits therefore cannot overflow n; it becomes one out-of-range code
                // point that ends up as '?'.
                if (n < 0x110000)
                    n = n * (hex ? 16 : 10) + static_cast<unsigned long>(d);
            }
            // With no digits, as in "&#x;" or "&#" at the end, cp and used keep their defaults:
            // the '&' is copied literally and the characters after it are read on later passes.
            if (digits > 0) {
                cp = n;
                used = j - i + (j < v.size() && v[j] == ';' ? 1 : 0);
            }
        } else if (v[i] == '&') {
            // Only these four named references are recognised, matched case-insensitively on the
            // full name including its ';'. "&Tab;" lowers to "&tab;" and becomes 0x09; any other
            // name, or one without ';', leaves the '&' as an ordinary character.
            for (const auto& named :
                 {std::make_pair("&colon;", 0x3AUL), std::make_pair("&tab;", 0x09UL),
                  std::make_pair("&newline;", 0x0AUL), std::make_pair("&nbsp;", 0xA0UL)}) {
                // substr stops at the end of v, so a name cut off by the end of the value is
                // shorter than the pattern and cannot match.
                std::string head = v.substr(i, std::string(named.first).size());
                for (char& c : head)
                    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                if (head == named.first) {
                    cp = named.second;
                    used = head.size();
                }
            }
        } else if (cp >= 0xC2 && cp <= 0xF4) {
            const std::size_t length = cp >= 0xF0 ? 4 : cp >= 0xE0 ? 3 : 2;
            // The mask keeps the lead byte's payload bits. For a 2-byte sequence 0xFF >> 3 is
            // 0x1F, so C2 A0 gives (0x02 << 6) | 0x20 = 0xA0.
            unsigned long n = cp & (0xFFu >> (length + 1));
            // A sequence that runs past the end, or has any byte not of the form 10xxxxxx, is
            // rejected. The lead byte then stands alone as cp with used 1, so it becomes '?' and
            // the next byte is read afresh.
            bool ok = i + length <= v.size();
            for (std::size_t k = 1; ok && k < length; ++k) {
                const unsigned char b = static_cast<unsigned char>(v[i + k]);
                ok = (b & 0xC0) == 0x80;
                n = (n << 6) | (b & 0x3F);
            }
            if (ok) {
                cp = n;
                used = length;
            }
        } else if (v[i] == '\\') {
            // A CSS escape: up to six hex digits and one blank after them.
            std::size_t j = i + 1;
            unsigned long n = 0;
            // j < i + 7 caps the digits at six. "\65xpression" reads 6 and 5, stops at 'x', and
            // gives 0x65, 'e'. In "\73 cript" the single space after the digits is swallowed,
            // giving "script".
            while (j < v.size() && j < i + 7 && Hex(v[j]) >= 0)
                n = n * 16 + static_cast<unsigned long>(Hex(v[j++]));
            if (j > i + 1) {
                cp = n;
                used = j - i + (j < v.size() && v[j] == ' ' ? 1 : 0);
            } else if (j < v.size()) {
                cp = static_cast<unsigned char>(v[j]);
                used = 2;
            }
        }
        // The folding below runs on every decoded code point, whichever branch produced it, so an
        // escaped or referenced invisible character is dropped just like a raw one.
        i += used;
        if (Invisible(cp))
            continue;
        // Fullwidth forms map to ASCII by a fixed offset: 0xFF4A - 0xFEE0 = 0x6A, 'j', so a
        // fullwidth first letter still reads as "javascript:".
        if (cp >= 0xFF01 && cp <= 0xFF5E)
            cp -= 0xFEE0;
        if (cp >= 'A' && cp <= 'Z')
            cp += 'a' - 'A';
        // Anything still beyond ASCII, including an out-of-range reference, is written as '?'. The
        // output is therefore pure ASCII, and every later search can use plain byte matching.
        out += cp < 0x80 ? static_cast<char>(cp) : '?';
    }
    // CSS comments
    for (std::size_t at; (at = out.find("/*")) != std::string::npos;) {
        const std::size_t end = out.find("*/", at + 2);
        out.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
    }
    return out;
}

// ASCII-only lower-casing of a copy, used for element names.
inline std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

} // namespace HostileDetail

// Reads written HTML the way a browser's tokenizer would (the writer's form is regular:
// "<name", then name="value" pairs, then ">" or "/>") and reports the first thing that could
// run script or load a document or code from elsewhere, or "" when there is none.
inline std::string FindScript(const std::string& html) {
    using namespace HostileDetail;
    // A tag whose lower-cased name equals one of these is reported as "element <name>" before any
    // attribute is read, whether it opens or closes: both "<SCRIPT SRC=...>" and "</script>" fail.
    static const char* const kBadElements[] = {
        "script",   "style", "iframe",  "frame",   "frameset", "object",  "applet",   "embed",
        "base",     "link",  "meta",    "svg",     "math",     "xml",     "form",     "input",
        "button",   "video", "audio",   "source",  "param",    "isindex", "template", "textarea",
        "noscript", "image", "maction", "animate", "use",      "title",   "body"};
    std::size_t i = 0;
    // Each pass handles one '<'. find skips the text between tags, and i moves past the tag's '>'
    // at the end of the pass.
    while (i < html.size()) {
        const std::size_t lt = html.find('<', i);
        if (lt == std::string::npos)
            return "";
        // A '<' followed by anything but a letter, '/', '!' or '?' is text to the tokenizer and is
        // skipped. "x<" at the end of input therefore ends the scan with no finding.
        const char next = lt + 1 < html.size() ? html[lt + 1] : '\0';
        if (!((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' ||
              next == '!' || next == '?')) {
            i = lt + 1; // "<" that opens no tag
            continue;
        }
        // Only double quotes toggle quoting, matching the writer's name="value" form. A '>' inside
        // a quoted value, as in title="</textarea><img ...>", therefore does not end the tag.
        std::size_t gt = lt + 1;
        bool inQuote = false;
        while (gt < html.size() && (inQuote || html[gt] != '>')) {
            if (html[gt] == '"')
                inQuote = !inQuote;
            ++gt;
        }
        // A tag with no closing '>' is reported with its offset: "<scr" gives "unclosed tag at 0".
        // An open quote that never closes runs to the end and fails the same way.
        if (gt >= html.size())
            return "unclosed tag at " + std::to_string(lt);
        const std::string tag = html.substr(lt + 1, gt - lt - 1);
        // For a closing tag the name starts after the '/'. It ends at the first blank, '/' or '>'.
        const std::size_t nameEnd = tag.find_first_of(" \t\r\n\f/>", tag[0] == '/' ? 1 : 0);
        const std::string name = Lower(tag.substr(tag[0] == '/' ? 1 : 0, nameEnd));
        // Openers "<!" and "<?" (comments, doctypes, processing instructions) are never accepted.
        // An empty name, as in "</>", also fails here.
        if (name.empty() || name[0] == '!' || name[0] == '?')
            return "odd tag " + tag;
        for (const char* bad : kBadElements) {
            if (name == bad)
                return "element " + name;
        }
        // After lowering, a name may hold only lower-case letters and digits, so prefixed or
        // hyphenated names such as "svg:a" or "x-y" are reported.
        for (char c : name) {
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
                return "odd tag name " + name;
        }
        // Attributes are read only for opening tags that have text after the name. Closing tags
        // and a bare "<b>" give an empty list and pass.
        std::vector<HTML::Attribute> attributes;
        if (nameEnd != std::string::npos && tag[0] != '/')
            HTML::ParseAttributeString(tag.substr(nameEnd), attributes, true);
        for (const HTML::Attribute& a : attributes) {
            // Any attribute whose name begins with "on" is treated as an event handler, whatever
            // follows.
            if (a.name.compare(0, 2, "on") == 0)
                return "handler " + a.name;
            // srcdoc carries a whole document, and any namespaced name such as xlink:href is
            // refused. xml:lang is the only prefixed name allowed.
            if (a.name == "srcdoc" ||
                (a.name.find(':') != std::string::npos && a.name != "xml:lang"))
                return "attribute " + a.name;
            // Values are compared after Normalize, so "&#106;avascript:", "JaVaScRiPt:" and
            // "java&#x09;script:" all contain "javascript:" here. The report quotes the raw value
            // so the failure shows what was actually written.
            const std::string value = Normalize(a.value);
            for (const char* bad : {"javascript:", "vbscript:", "livescript:", "expression(",
                                    "behavior", "binding", "@import"}) {
                if (value.find(bad) != std::string::npos)
                    return a.name + "=" + a.value;
            }
            // Images may come inline; nothing else may.
            const bool image = name == "img" && (a.name == "src" || a.name == "srcset");
            // Every occurrence of "data:" is checked, not just the first. In "x.png
            // 1x,&#10;data:text/html,x 2x" the newline is dropped and the "data:" that follows is
            // not "data:image/", so it is reported even on an img srcset.
            for (std::size_t at = value.find("data:"); at != std::string::npos;
                 at = value.find("data:", at + 1)) {
                if (!image || value.compare(at, 11, "data:image/") != 0)
                    return a.name + "=" + a.value;
            }
        }
        // Scanning resumes after the '>', so attribute text is never re-read as tags.
        i = gt + 1;
    }
    return "";
}

// Reads the style attributes of written HTML as a browser's CSS reader would and reports the
// first declaration that could lay an element over the page, hide it or load an image, or ""
// when there is none: only text-shaping properties, with lengths no larger than a few hundred
// pixels and never negative or relative to the window.
inline std::string FindCovering(const std::string& html) {
    using namespace HostileDetail;
    // Properties that only shape text and boxes. Every other name fails, except plain border and
    // any border- property without "image" in its name. Names are matched whole after Normalize,
    // so case, references and escapes make no difference.
    static const char* const kShaping[] = {
        "background-color", "color", "direction", "font", "font-family", "font-size",
        "font-stretch", "font-style", "font-variant", "font-weight", "letter-spacing",
        "line-height", "list-style-type", "margin", "margin-bottom", "margin-left",
        "margin-right", "margin-top", "padding", "padding-bottom", "padding-left",
        "padding-right", "padding-top", "text-align", "text-decoration", "text-indent",
        "text-transform", "vertical-align", "white-space", "word-break", "word-spacing",
        "word-wrap", "overflow-wrap", "background", "border-collapse", "border-spacing"};
    // Only values written exactly as style="..." are examined, from the opening quote up to the
    // next double quote. A value with no closing quote fails the whole check.
    for (std::size_t at = html.find("style=\""); at != std::string::npos;
         at = html.find("style=\"", at + 1)) {
        const std::size_t end = html.find('"', at + 7);
        if (end == std::string::npos)
            return "unclosed style";
        // Normalize also drops spaces, so "position : absolute" reads as "position:absolute" and
        // "posi&#116;ion" as "position". Spaces between value parts disappear too, so "3000px
        // solid red" becomes "3000pxsolidred".
        const std::string style = Normalize(html.substr(at + 7, end - at - 7));
        std::size_t start = 0;
        while (start < style.size()) {
            // Declarations are split on ';', and a piece without a colon is skipped.
            std::size_t stop = style.find(';', start);
            if (stop == std::string::npos)
                stop = style.size();
            const std::string declaration = style.substr(start, stop - start);
            start = stop + 1;
            const std::size_t colon = declaration.find(':');
            if (colon == std::string::npos)
                continue;
            const std::string name = declaration.substr(0, colon);
            const std::string value = declaration.substr(colon + 1);
            // border-image is the only border- property kept out, because its name contains
            // "image"; border-color, border-width and plain border all pass the name test.
            bool shaping = name.compare(0, 7, "border-") == 0 && name.find("image") == std::string::npos;
            shaping = shaping || name == "border";
            for (const char* ok : kShaping)
                shaping = shaping || name == ok;
            // The first declaration whose name is outside the allowlist, such as position,
            // display, z-index or content, ends the check.
            if (!shaping)
                return "property " + declaration;
            // Any '(' fails unless the value starts with rgb, hsl or '#'. This catches url(),
            // calc(), image-set() and the like even on allowed properties such as background or
            // font-size.
            if (value.find('(') != std::string::npos && value.find("rgb") != 0 &&
                value.find("hsl") != 0 && value.find("#") != 0)
                return "function " + declaration;
            // Lengths: digits with a unit; none negative, none large, none of the window.
            for (std::size_t i = 0; i < value.size(); ++i) {
                // A '-' directly before a digit or '.' marks a negative number, so "margin:-3000px
                // 0 0 0" fails here before its size is read.
                if (value[i] == '-' && i + 1 < value.size() &&
                    ((value[i + 1] >= '0' && value[i + 1] <= '9') || value[i + 1] == '.'))
                    return "negative " + declaration;
                // A digit right after a lower-case letter is taken as part of a word, not as the
                // start of a number.
                if (value[i] >= '0' && value[i] <= '9' && (i == 0 || !(value[i - 1] >= 'a' &&
                                                                       value[i - 1] <= 'z'))) {
                    // atof reads the whole number, fraction included, from this point. j then
                    // skips the same digits and dots, so the next two characters are the unit.
                    // "5000px" gives 5000 and "px"; "100vw" gives "vw" and fails as a window unit.
                    double number = std::atof(value.c_str() + i);
                    std::size_t j = i;
                    while (j < value.size() && ((value[j] >= '0' && value[j] <= '9') || value[j] == '.'))
                        ++j;
                    const std::string unit = value.substr(j, 2);
                    // vw, vh and vm are measured against the window, so a value in any of them
                    // fails whatever its size.
                    if (unit == "vw" || unit == "vh" || unit == "vm")
                        return "window unit " + declaration;
                    // Colour values are exempt from the size limit, as are font-weight and font,
                    // where weights such as 700 exceed 300. Anything else above 300 fails, with or
                    // without a unit: "line-height:400" is reported as large.
                    const bool colour = value.find("rgb") == 0 || value.find("hsl") == 0 ||
                                        value.find('#') != std::string::npos;
                    if (!colour && number > 300 && name != "font-weight" && name != "font")
                        return "large " + declaration;
                    // i jumps past the digits so each number is counted once; the loop's ++i then
                    // moves on.
                    i = j;
                }
            }
        }
    }
    return "";
}

} // namespace TestSupport
