<?xml version="1.0" encoding="UTF-8"?>
<!-- The preview of one item: the feed's name above the item's title, date and content. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/record">
<html>
<head>
<style type="text/css">
body { font-family: Tahoma, Verdana, Arial, sans-serif; font-size: 10pt; margin: 0; color: #202020; }
.head { background: #eef2f7; border-bottom: 1px solid #c8d0da; padding: 6px 8px; }
.feed { font-size: 8pt; color: #606870; }
.title { font-size: 12pt; font-weight: bold; }
.date { font-size: 8pt; color: #808890; }
.content { padding: 8px; }
.links { padding: 0 8px 8px 8px; font-size: 9pt; }
</style>
</head>
<body>
<div class="head">
<xsl:if test="feed/image"><img src="{feed/image}" align="right"/></xsl:if>
<div class="feed"><a href="{feed/link}"><xsl:value-of select="feed/title"/></a></div>
<div class="title"><a href="{item/link}"><xsl:value-of select="item/title"/></a></div>
<div class="date"><xsl:value-of select="item/published"/></div>
</div>
<div class="content"><xsl:value-of select="item/content" disable-output-escaping="yes"/></div>
<div class="links">
<xsl:for-each select="item/enclosure"><div><a href="{@url}"><xsl:value-of select="@url"/></a></div></xsl:for-each>
<xsl:if test="item/comments"><a href="{item/comments/@link}"><xsl:value-of select="item/comments/@text"/></a></xsl:if>
</div>
</body>
</html>
</xsl:template>
</xsl:stylesheet>
