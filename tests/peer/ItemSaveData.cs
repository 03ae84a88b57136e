using System;

namespace MorvaneSdk.GameTool.SaveData
{
    [Serializable]
    public class ItemSaveData
    {
        public int ID;
        public bool IsBuyed;
#if !OLDER
        public int CountAds;
#endif
#if NEWER
        public long Since;
#endif
    }
}
