// The show's ten scenes as the player's chapters, named for what they show.
export const SCENE_NAMES = [
  'Light shafts',     // a glowing sphere and the credits streaked into rays
  'Ray burst',        // the tunnel's radial burst
  'Rippling grid',    // a textured grid, inverting discs, the dissolve
  'Tunnel',           // the textured tunnel with its helix of flares
  'Greetings',        // a particle cloud behind the greetings
  'Rings of light',   // halos and flares circling over a rotozoomer
  'Glowing grid',     // a 3D grid in front of a fast rotozoomer
  'Morphing blob',    // the textured blob and the scrolling code
  'Light rays',       // the solid blob casting shadow shafts
  'Logo',             // the makers' logo in light shafts, fading out
];

export const sceneName = (scene) => SCENE_NAMES[scene - 1] || '';
