"""Generator of the game's own assets: art, fonts, language tables and sounds."""
