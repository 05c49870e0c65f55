<?xml version="1.0" encoding="UTF-8"?>
<!-- A quieter preview: serif text on a paper-coloured page, the author under the title. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/record">
<html>
<head>
<style type="text/css">
body { font-family: Georgia, "Times New Roman", serif; font-size: 11pt; margin: 12px 16px; color: #2b2b2b; background: #fbf8f1; }
h1 { font-size: 15pt; margin: 0 0 4px 0; }
h1 a { color: #2b2b2b; text-decoration: none; }
.meta { font-size: 9pt; color: #8a8070; border-bottom: 1px solid #d8d0c0; padding-bottom: 6px; margin-bottom: 10px; }
</style>
</head>
<body>
<h1><a href="{item/link}"><xsl:value-of select="item/title"/></a></h1>
<div class="meta">
<xsl:value-of select="feed/title"/>
<xsl:if test="item/author"> &#8212; <xsl:value-of select="item/author"/></xsl:if>
<xsl:text> </xsl:text><xsl:value-of select="item/published"/>
</div>
<div><xsl:value-of select="item/content" disable-output-escaping="yes"/></div>
<xsl:if test="item/comments"><p><a href="{item/comments/@link}"><xsl:value-of select="item/comments/@text"/></a></p></xsl:if>
</body>
</html>
</xsl:template>
</xsl:stylesheet>
